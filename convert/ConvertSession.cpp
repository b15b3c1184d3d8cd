#include "convert/ConvertSession.h"

#include "convert/ConverterFiles.h"
#include "platform/Profile.h"

#include <cstdlib>
#include <filesystem>

namespace {

constexpr RememberedFile kLogoImage = {true,         "Browse",        "SrcName",
                                       "ri3508.bin", kBinFilesFilter, "*.bin"};

// Folder prefixes are joined with relative names, so they end with the separator.
std::string FolderPrefix(std::string folder) {
    const char separator = static_cast<char>(std::filesystem::path::preferred_separator);
    if (!folder.empty() && folder.back() != separator)
        folder.push_back(separator);
    return folder;
}

} // namespace

std::string DefaultBuildFolder() {
    const char* home = std::getenv("HOME");
    const std::filesystem::path folder =
        std::filesystem::path(home && *home ? home : ".") / "RezE323";
    return FolderPrefix(folder.string());
}

ConvertSession ReadConvertSession(const IProfile& profile) {
    ConvertSession session;
    session.buildFolder =
        FolderPrefix(profile.GetProfileString("Build", "OutputDir", DefaultBuildFolder()));
    session.pageFolder = session.buildFolder;
    session.logoFileName = profile.GetProfileString("Browse", "BinaryFile", "ri3508.bin");
    session.audio = ReadAudioCodecOptions(profile);
    return session;
}

void SetBuildFolder(ConvertSession& session, const std::string& folder, IProfile& profile) {
    session.buildFolder = FolderPrefix(folder);
    session.pageFolder = session.buildFolder;
    profile.WriteProfileString("Build", "OutputDir", session.buildFolder);
}

bool ChooseLogoImage(ConvertSession& session, IProfile& profile, IPrompt& prompt) {
    const std::optional<std::string> path = ChooseRememberedFile(kLogoImage, profile, prompt);
    if (!path)
        return false;
    session.logoFilePath = *path;
    session.logoFileName = std::filesystem::path(*path).filename().string();
    return true;
}
