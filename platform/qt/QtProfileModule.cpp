#include "platform/qt/QtProfileModule.h"

#include "platform/qt/QtProfile.h"

#define VORTOOL_EXPORT extern "C" __attribute__((visibility("default")))

VORTOOL_EXPORT IProfile* VortoolOpenQtProfile(const char* iniPath) {
    return iniPath ? new QtProfile(QString::fromUtf8(iniPath)) : new QtProfile();
}

VORTOOL_EXPORT void VortoolSyncQtProfile(IProfile* profile) {
    static_cast<QtProfile*>(profile)->Sync();
}

VORTOOL_EXPORT void VortoolCloseQtProfile(IProfile* profile) {
    delete static_cast<QtProfile*>(profile);
}

// The program binds them to these types.
[[maybe_unused]] constexpr OpenQtProfileFunction kOpen = &VortoolOpenQtProfile;
[[maybe_unused]] constexpr QtProfileFunction kSync = &VortoolSyncQtProfile;
[[maybe_unused]] constexpr QtProfileFunction kClose = &VortoolCloseQtProfile;
