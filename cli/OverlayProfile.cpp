/*
 * Layers the values of one run over a base profile that it refers to but does not own, so the base
 * must outlive it. Every write lands in m_run, and reads look there first.
 */
#include "cli/OverlayProfile.h"

bool OverlayProfile::IsRemembered(std::string_view key) {
    return key == "SrcName" || key == "DstName";
}

int OverlayProfile::GetProfileInt(std::string_view section, std::string_view key,
                                  int defaultValue) const {
    // Contains is asked first because a returned default could not be told from a stored value
    // equal to it.
    if (m_run.Contains(section, key))
        return m_run.GetProfileInt(section, key, defaultValue);
    return m_base.GetProfileInt(section, key, defaultValue);
}

std::string OverlayProfile::GetProfileString(std::string_view section, std::string_view key,
                                             std::string_view defaultValue) const {
    if (m_run.Contains(section, key))
        return m_run.GetProfileString(section, key, defaultValue);
    return m_base.GetProfileString(section, key, defaultValue);
}

void OverlayProfile::WriteProfileInt(std::string_view section, std::string_view key, int value) {
    m_run.WriteProfileInt(section, key, value);
    // Other keys stop at m_run: a run with --page 3 leaves the base's page untouched.
    if (IsRemembered(key))
        m_base.WriteProfileInt(section, key, value);
}

void OverlayProfile::WriteProfileString(std::string_view section, std::string_view key,
                                        std::string_view value) {
    m_run.WriteProfileString(section, key, value);
    if (IsRemembered(key))
        m_base.WriteProfileString(section, key, value);
}
