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

// An address in host byte order as the user reads it: "192.168.1.100".
inline std::string DottedAddress(unsigned address) {
    return std::to_string(address >> 24) + "." + std::to_string((address >> 16) & 0xFF) + "." +
           std::to_string((address >> 8) & 0xFF) + "." + std::to_string(address & 0xFF);
}
