// The functions of the Qt profile module (libvortool_qt_profile.so): the profile file read
// and written through QSettings, for a program that does not link Qt itself. Qt-free.
#pragma once

#include "platform/Profile.h"

// The user's profile file: COMPANY/APPLICATION.ini in the user's configuration folder.
inline constexpr const char* kCompanyKey = "Dezoded Idavoverudozad";
inline constexpr const char* kApplicationKey = "VorTool";

inline constexpr const char* kQtProfileModule = "libvortool_qt_profile.so";

extern "C" {
// VortoolOpenQtProfile: the profile kept in the file at iniPath, or the user's own profile
// file when it is null.
using OpenQtProfileFunction = IProfile* (*)(const char* iniPath);
// VortoolSyncQtProfile: writes the changed values to the file (QtProfile::Sync).
// VortoolCloseQtProfile: writes them and frees the profile.
using QtProfileFunction = void (*)(IProfile* profile);
}
