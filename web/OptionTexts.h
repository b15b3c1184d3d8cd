// The option texts of the pages' selection lists, as bytes of the page: the Chinese texts in
// GB2312, all others in Windows-1250. A trailing TAB belongs to its text.
#pragma once

#include <string_view>
#include <vector>

enum class OptionList {
    RingType,
    IpType,
    LocalType,
    NatTraversal,
    Dtmf,
    DialPlan,
    InnerLine,
    DualMode,
    ServiceType,
    Debug,
    UpgradeType,
    Codec,
    TimeZone,
};

// The options of list for a protocol type and a language (an index of WebLanguages());
// languages without texts of their own show the English ones. Empty when the protocol has
// no options for the list.
std::vector<std::string_view> OptionTexts(OptionList list, int protocolType, int language);
