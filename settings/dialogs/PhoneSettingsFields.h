// The keys of the Phone Settings dialog: one row per key of the "PhoneSettings" section
// that it reads when it opens and writes by OK, with its control, how the two meet, its
// check and its default when the key is missing. The rows are in the order of the data
// exchange, whose first refused entry is the one the dialog reports.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

enum class PhoneSettingKind {
    Text,    // edit of at most max characters (bytes in the phone's code page)
    Number,  // edit of an integer from min to max
    Check,   // check box, 0 or 1
    Slider,  // slider position; min and max are its range
    Choice,  // list index, exchanged with the entries above (the codec lists)
    List,    // list index set and read directly, outside the exchange; -1 for none
    Address, // IP address control, set and read directly: one integer, first field highest
    Kept,    // no control: the value read at opening is written back by OK
};

enum class PhoneSettingDefault {
    Own,     // defaultNumber or defaultText
    Builder, // the settings builder's default of the key (the public time server of "SntpIP")
    Shipped, // the shipped builder default of the key (the phone's built-in "Password")
};

struct PhoneSettingField {
    int id; // the control; 0 for Kept
    std::string_view key;
    PhoneSettingKind kind;
    int min = 0, max = 0;
    std::int64_t defaultNumber = 0; // addresses in the profile's form
    std::string_view defaultText = {};
    PhoneSettingDefault from = PhoneSettingDefault::Own;
};

std::span<const PhoneSettingField> PhoneSettingFields();
