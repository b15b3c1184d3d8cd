// The profile kept in VorTool's settings file (INI format, in the user's configuration
// folder under the company key), shared by VorTool and vortool-cli.
#pragma once

#include "platform/Profile.h"
#include "platform/qt/QtProfileModule.h"

#include <QSettings>
#include <memory>

class QtProfile : public IProfile {
public:
    // The user's own profile file.
    QtProfile();
    // Another profile file (vortool-cli --profile FILE, tests).
    explicit QtProfile(const QString& iniPath);
    ~QtProfile() override;

    int GetProfileInt(std::string_view section, std::string_view key,
                      int defaultValue) const override;
    std::string GetProfileString(std::string_view section, std::string_view key,
                                 std::string_view defaultValue = {}) const override;
    void WriteProfileInt(std::string_view section, std::string_view key, int value) override;
    void WriteProfileString(std::string_view section, std::string_view key,
                            std::string_view value) override;

    QString FileName() const { return m_settings->fileName(); }
    // Creates the file owner-only if it is missing: the settings object's own writes keep
    // the permissions of the file they replace.
    void CreateOwnerOnly();
    // Writes the changed values to the file, which only its owner may read; a profile
    // whose values are all as they were is left as it is.
    void Sync();

private:
    // Stores value under the key unless it is already there, of the same type.
    void Set(const QString& key, const QVariant& value);

    std::unique_ptr<QSettings> m_settings;
    bool m_changed = false;
};
