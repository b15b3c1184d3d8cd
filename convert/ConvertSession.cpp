/*
 * Holds the rules for the session's folders and logo image. ReadConvertSession fills a session
 * from the profile; SetBuildFolder and ChooseLogoImage change it later. A stored Windows path is
 * accepted on reading and refused only by CheckBuildFolder, when a command needs the folder.
 */
#include "convert/ConvertSession.h"

#include "convert/ConverterFiles.h"
#include "platform/Profile.h"
#include "platform/Prompt.h"

#include <cctype>
#include <filesystem>

namespace {

constexpr RememberedFile kLogoImage = {true,         "Browse",           "SrcName",
                                       "ri3508.bin", kBinaryFilesFilter, "*.bin"};

// Folder prefixes are joined with relative names, so they end with the separator; an empty
// prefix stays empty, which makes the names relative to the current folder.
std::string FolderPrefix(std::string folder) {
    const char separator = static_cast<char>(std::filesystem::path::preferred_separator);
    // "/tmp/out" becomes "/tmp/out/", while "/" stays as it is.
    if (!folder.empty() && folder.back() != separator)
        folder.push_back(separator);
    return folder;
}

} // namespace

ConvertSession ReadConvertSession(const IProfile& profile) {
    ConvertSession session;
    const std::string folder = profile.GetProfileString("Build", "OutputDir", "");
    // A Windows path is kept unchanged, so the message in CheckBuildFolder can show it just as it
    // was stored.
    session.buildFolder = IsWindowsPath(folder) ? folder : FolderPrefix(folder);
    session.pageFolder = session.buildFolder;
    session.logoFileName = profile.GetProfileString("Browse", "BinaryFile", "ri3508.bin");
    session.audio = ReadAudioCodecOptions(profile);
    return session;
}

bool IsWindowsPath(std::string_view folder) {
    // The size is tested before the two characters are read. "C:out" and "a\b" count as Windows
    // paths, "/home/x" does not.
    const bool drive = folder.size() >= 2 &&
                       std::isalpha(static_cast<unsigned char>(folder[0])) != 0 && folder[1] == ':';
    return drive || folder.find('\\') != std::string_view::npos;
}

bool CheckBuildFolder(const ConvertSession& session, IPrompt& prompt) {
    if (!IsWindowsPath(session.buildFolder))
        return true;
    prompt.MessageBox("The build folder " + session.buildFolder +
                          " is a Windows path: choose a folder of this computer as build folder",
                      MB_OK);
    return false;
}

// The folder is stored with its separator, so reading it back adds no second one.
void SetBuildFolder(ConvertSession& session, const std::string& folder, IProfile& profile) {
    session.buildFolder = FolderPrefix(folder);
    session.pageFolder = session.buildFolder;
    profile.WriteProfileString("Build", "OutputDir", session.buildFolder);
}

bool ChooseLogoImage(ConvertSession& session, IProfile& profile, IPrompt& prompt) {
    const std::optional<std::string> path = ChooseRememberedFile(kLogoImage, profile, prompt);
    if (!path)
        return false;
    // The full path is what RunModifyLogo needs; the bare name is for display. A cancelled choice
    // changes neither.
    session.logoFilePath = *path;
    session.logoFileName = std::filesystem::path(*path).filename().string();
    return true;
}
