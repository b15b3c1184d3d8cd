// The field engine of the settings dialogs. A dialog's fields are rows: a key of the
// "PhoneSettings" profile section, the control that shows it, how the two meet, the check
// and the default when the key is missing. CFieldValues runs a dialog's rows: it reads the
// keys when the dialog opens, exchanges the values with the controls in the rows' order (the
// first refused entry is the one the dialog reports), and writes the keys back by OK.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class CDataExchange;
class CDialog;
class IProfile;

enum class SettingFieldKind {
    Text,    // edit of at most max characters (bytes in the phone's code page)
    Number,  // edit of an integer from min to max
    Check,   // check box, 0 or 1
    Slider,  // slider position; min and max are its range
    Choice,  // drop-down list index, exchanged like the other values (-1 for none)
    List,    // drop-down list index set and read directly, outside the exchange; -1 for none
    Address, // IP address control, set and read directly: one integer, first field highest
    Kept,    // no control: the value read at opening is written back by OK
};

enum class SettingFieldDefault {
    Own,     // defaultNumber or defaultText
    Builder, // the settings builder's default of the key (the public time server of "SntpIP")
    Shipped, // the shipped builder default of the key (the phone's built-in "Password"), or
             // defaultText when none ships
};

struct SettingField {
    int id; // the control; 0 for Kept
    std::string_view key;
    SettingFieldKind kind;
    int min = 0, max = 0;
    std::int64_t defaultNumber = 0; // addresses in the profile's form
    std::string_view defaultText = {};
    SettingFieldDefault from = SettingFieldDefault::Own;
};

class CFieldValues {
public:
    CFieldValues() = default;
    explicit CFieldValues(std::span<const SettingField> fields);
    void Add(const SettingField& field);

    // The keys into the values, and into the controls set directly (List, Address); sliders
    // get their ranges. Before the dialog's first exchange.
    void Read(IProfile& profile, CDialog& dialog);
    void Exchange(CDataExchange& dx);
    // The values, and the controls read directly, into the keys.
    void Write(IProfile& profile, const CDialog& dialog) const;

private:
    struct Value {
        const SettingField* field;
        int number = 0;
        std::string text;
    };
    std::vector<Value> m_values;
};
