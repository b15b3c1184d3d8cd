// vortool-cli's profile: the file VorTool keeps (platform/qt/QtProfile.h), read without Qt
// when every line of it is plain (platform/PlainIniText.h), which is what a command that
// only reads or re-writes the same values needs. The Qt profile module is opened when the
// file holds more than that, when a value changes or on a name the plain reader does not
// take, and serves the run from then on; so a command starts without Qt and the file is
// only ever written by the settings library.
#pragma once

#include "platform/PlainIniText.h"
#include "platform/Profile.h"
#include "platform/SharedLibrary.h"
#include "platform/qt/QtProfileModule.h"

#include <atomic>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>

// The profile module could not be opened: the run cannot read or keep its settings.
class ProfileUnavailable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class CliProfile : public IProfile {
public:
    // The user's own profile file.
    CliProfile() = default;
    // Another profile file (--profile FILE).
    explicit CliProfile(std::string iniPath) : m_path(std::move(iniPath)) {}
    ~CliProfile() override;
    CliProfile(const CliProfile&) = delete;
    CliProfile& operator=(const CliProfile&) = delete;

    // These throw ProfileUnavailable when they need the module and it cannot be opened.
    int GetProfileInt(std::string_view section, std::string_view key,
                      int defaultValue) const override;
    std::string GetProfileString(std::string_view section, std::string_view key,
                                 std::string_view defaultValue = {}) const override;
    void WriteProfileInt(std::string_view section, std::string_view key, int value) override;
    void WriteProfileString(std::string_view section, std::string_view key,
                            std::string_view value) override;

    // Opens the module now (before threads share the profile); false with the message when
    // it cannot be opened.
    bool OpenLibrary(std::string& error);
    // Writes the changed values to the file, as QtProfile::Sync does.
    void Sync();

private:
    // The file's values when they are all plain and the names are plain; null otherwise.
    const std::string* PlainValue(std::string_view section, std::string_view key,
                                  bool& plain) const;
    IProfile& Library() const;

    // A command's threads may share the profile: the file is read once, the module opened
    // once, and the plain values never change after the read.
    std::optional<std::string> m_path; // none: the user's own file
    mutable std::once_flag m_read;
    mutable std::optional<PlainIniValues> m_plain;
    mutable std::mutex m_opening;
    mutable CSharedLibrary m_module;
    mutable std::atomic<IProfile*> m_library = nullptr;
    mutable QtProfileFunction m_sync = nullptr;
    mutable QtProfileFunction m_close = nullptr;
};
