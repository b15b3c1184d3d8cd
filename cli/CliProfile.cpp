#include "cli/CliProfile.h"

#include "platform/DataFiles.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// A profile file larger than this is left to the settings library.
constexpr std::size_t kPlainFileLimit = 1 << 20;

// Whether nothing is at path (an existing or unreadable entry may hold values).
bool Missing(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

// The whole file; "" when it is missing; nothing when it cannot be read or is too large.
std::optional<std::string> ReadProfileFile(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? std::optional<std::string>("") : std::nullopt;
    std::string text;
    char buffer[16384];
    ssize_t got = 0;
    while ((got = read(fd, buffer, sizeof buffer)) > 0 && text.size() <= kPlainFileLimit)
        text.append(buffer, static_cast<std::size_t>(got));
    close(fd);
    if (got < 0 || text.size() > kPlainFileLimit)
        return std::nullopt;
    return text;
}

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The user's profile file as the settings library finds it, when no other file can give
// it values (the company's file beside it, the system's configuration folders); nothing
// otherwise, or when the folders are not plain absolute paths.
std::optional<std::string> UserProfileAlone() {
    std::string folder = Environment("XDG_CONFIG_HOME");
    if (folder.empty() && Environment("HOME").starts_with('/'))
        folder = Environment("HOME") + "/.config";
    if (!folder.starts_with('/'))
        return std::nullopt;
    const std::string company = kCompanyKey;
    std::vector<std::string> others = {folder + "/" + company + ".ini"};
    std::string systemFolders = Environment("XDG_CONFIG_DIRS") + ":/etc/xdg";
    for (std::size_t start = 0; start <= systemFolders.size();) {
        std::size_t end = systemFolders.find(':', start);
        if (end == std::string::npos)
            end = systemFolders.size();
        const std::string system = systemFolders.substr(start, end - start);
        if (!system.empty()) {
            others.push_back(system + "/" + company + "/" + kApplicationKey + ".ini");
            others.push_back(system + "/" + company + ".ini");
        }
        start = end + 1;
    }
    for (const std::string& other : others)
        if (!Missing(other))
            return std::nullopt;
    return folder + "/" + company + "/" + kApplicationKey + ".ini";
}

} // namespace

CliProfile::~CliProfile() {
    if (m_library)
        m_close(m_library);
}

const std::string* CliProfile::PlainValue(std::string_view section, std::string_view key,
                                          bool& plain) const {
    if (m_library) {
        plain = false;
        return nullptr;
    }
    std::call_once(m_read, [this] {
        const std::optional<std::string> path = m_path ? m_path : UserProfileAlone();
        const std::optional<std::string> text = path ? ReadProfileFile(*path) : std::nullopt;
        if (text)
            m_plain = ReadPlainIniText(*text);
    });
    plain = m_plain && IsPlainIniName(section) && IsPlainIniName(key);
    if (!plain)
        return nullptr;
    const auto it = m_plain->find(std::make_pair(std::string(section), std::string(key)));
    return it == m_plain->end() ? nullptr : &it->second;
}

bool CliProfile::OpenLibrary(std::string& error) {
    std::lock_guard lock(m_opening);
    if (m_library)
        return true;
    const std::string file = ShippedModule(kQtProfileModule).string();
    OpenQtProfileFunction open = nullptr;
    if (file.empty() || !m_module.Open(file) || !m_module.Bind("VortoolOpenQtProfile", open) ||
        !m_module.Bind("VortoolSyncQtProfile", m_sync) ||
        !m_module.Bind("VortoolCloseQtProfile", m_close)) {
        error = "The profile can not be read without its library: " +
                (file.empty() ? std::string(kQtProfileModule) : m_module.Error());
        return false;
    }
    m_library = open(m_path ? m_path->c_str() : nullptr);
    return true;
}

IProfile& CliProfile::Library() const {
    std::string error;
    if (!const_cast<CliProfile*>(this)->OpenLibrary(error))
        throw ProfileUnavailable(error);
    return *m_library;
}

int CliProfile::GetProfileInt(std::string_view section, std::string_view key,
                              int defaultValue) const {
    bool plain = false;
    const std::string* text = PlainValue(section, key, plain);
    if (!plain)
        return Library().GetProfileInt(section, key, defaultValue);
    int value = 0;
    return text && ParseProfileInt(*text, value) ? value : defaultValue;
}

std::string CliProfile::GetProfileString(std::string_view section, std::string_view key,
                                         std::string_view defaultValue) const {
    bool plain = false;
    const std::string* text = PlainValue(section, key, plain);
    if (!plain)
        return Library().GetProfileString(section, key, defaultValue);
    return text ? *text : std::string(defaultValue);
}

// A plain value is text that the settings library reads as the same string, so writing
// the same bytes again changes nothing, as QtProfile finds too.
void CliProfile::WriteProfileInt(std::string_view section, std::string_view key, int value) {
    bool plain = false;
    const std::string* text = PlainValue(section, key, plain);
    if (!plain || !text || *text != std::to_string(value))
        Library().WriteProfileInt(section, key, value);
}

void CliProfile::WriteProfileString(std::string_view section, std::string_view key,
                                    std::string_view value) {
    bool plain = false;
    const std::string* text = PlainValue(section, key, plain);
    if (!plain || !text || *text != value)
        Library().WriteProfileString(section, key, value);
}

void CliProfile::Sync() {
    if (m_library)
        m_sync(m_library);
}
