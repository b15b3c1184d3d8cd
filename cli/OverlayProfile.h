// The profile of one vortool-cli run: reads come from the run's options first, then from
// VorTool's profile; writes stay in the run, except the file names a GUI run would remember
// ("SrcName" and "DstName" of any section), which reach the profile itself.
#pragma once

#include "platform/Profile.h"

class OverlayProfile : public IProfile {
public:
    explicit OverlayProfile(IProfile& base) : m_base(base) {}

    int GetProfileInt(std::string_view section, std::string_view key,
                      int defaultValue) const override;
    std::string GetProfileString(std::string_view section, std::string_view key,
                                 std::string_view defaultValue = {}) const override;
    void WriteProfileInt(std::string_view section, std::string_view key, int value) override;
    void WriteProfileString(std::string_view section, std::string_view key,
                            std::string_view value) override;

    static bool IsRemembered(std::string_view key);

private:
    IProfile& m_base;
    MemoryProfile m_run;
};
