// Helpers of the dialog tests of every folder: what a user does to a control, and what a
// dialog left in the profile.
#pragma once

#include "platform/Profile.h"

#include <QComboBox>
#include <string>
#include <string_view>

// Picks entry index of combo as a user does: the selection, then the activation that the
// dialog's selection handlers listen to.
inline void ChooseEntry(QComboBox* combo, int index) {
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

// The value of key in section as the dialog left it; "<missing>" when it wrote none.
inline std::string ProfileValue(const IProfile& profile, std::string_view section,
                                std::string_view key) {
    return profile.GetProfileString(section, key, "<missing>");
}
