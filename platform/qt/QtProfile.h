// The profile kept in VorTool's settings file (INI format, in the user's configuration
// folder under the company key), shared by VorTool and vortool-cli.
#pragma once

#include "platform/Profile.h"

#include <QSettings>
#include <memory>

inline constexpr const char* kCompanyKey = "Dezoded Idavoverudozad";
inline constexpr const char* kApplicationKey = "VorTool";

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
    // Writes pending changes to the file, which only its owner may read.
    void Sync();

private:
    std::unique_ptr<QSettings> m_settings;
};
