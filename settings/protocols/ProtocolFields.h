// The fields of the protocol settings dialogs. A control number stands for the same profile
// key, check and default in all seven dialogs; a dialog edits the keys of the controls its
// template has and no other.
#pragma once

#include "res/ProtocolDlgResource.h"

#include <span>
#include <string_view>

enum class ProtocolFieldKind {
    Check,  // check box, 0 or 1
    Number, // edit of an integer from min to max
    Text,   // edit of at most max characters (bytes in the phone's code page)
    Choice, // drop-down list: the selected index, -1 for none
};

struct ProtocolField {
    int id;
    std::string_view key;
    ProtocolFieldKind kind;
    int min = 0, max = 0;
    // Shown when the key is missing at opening (texts: the shipped builder default of the key,
    // such as the phone's built-in super password, comes first).
    int defaultNumber = 0;
    std::string_view defaultText = {};
};

std::span<const ProtocolField> ProtocolFields();
// Null when id is not a field of the protocol dialogs.
const ProtocolField* FindProtocolField(int id);
