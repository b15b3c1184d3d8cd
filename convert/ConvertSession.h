// What the Convert Files dialog keeps while it is open: the build folder of the image builds
// and the IVR batch, the image the logo goes into, and the audio options of its audio
// conversions, which the IVR batch changes for the rest of the dialog's life.
#pragma once

#include "audio/AudioFileConvert.h"

#include <string>
#include <string_view>

class IProfile;
class IPrompt;

struct ConvertSession {
    // A prefix ending with the path separator, or empty for the current folder. The page
    // folder, where the image builds read the page files, always holds the same folder.
    std::string buildFolder;
    std::string pageFolder;
    // The name shown beside "Browse:" and the full path chosen there; the logo goes only
    // into a path chosen since the dialog opened.
    std::string logoFileName;
    std::string logoFilePath;
    // The text of the "New Logo :" box, which the dialog copies here before "Modify".
    std::string newLogo;
    AudioCodecOptions audio;
};

// The session of a dialog that opens now: "Build"/"OutputDir" (empty, the current folder,
// when unset), "Browse"/"BinaryFile" (default "ri3508.bin") and the audio options of the
// profile. A Windows folder of an old profile ("C:\RezE323\") is kept as it was written, so
// that the dialog shows what the profile holds.
ConvertSession ReadConvertSession(const IProfile& profile);

// Whether a folder text names a Windows folder: a drive ("C:") or a backslash in it.
bool IsWindowsPath(std::string_view folder);
// The image builds and the IVR batch work in the build folder only when it can be a folder
// of this computer; a Windows folder is refused with a message that says so.
bool CheckBuildFolder(const ConvertSession& session, IPrompt& prompt);

// "Build Dir:" confirmed with folder: the build and page folders, remembered as
// "Build"/"OutputDir".
void SetBuildFolder(ConvertSession& session, const std::string& folder, IProfile& profile);

// "Browse:": the image whose logo "Modify" changes, remembered as "Browse"/"SrcName". False
// when the choice was cancelled.
bool ChooseLogoImage(ConvertSession& session, IProfile& profile, IPrompt& prompt);
