// Form fields of the phone's pages, recognised by their name attribute, whose values are
// the phone's setting names.
#pragma once

#include <string_view>

inline constexpr int kTitleField = 55;
inline constexpr int kPhoneBookNameField = 56;   // n001 ...
inline constexpr int kPhoneBookNumberField = 57; // p001 ...

// The field id of a setting name (exact, case-sensitive), or -1.
int FindFieldName(std::string_view name);

struct FieldLookup {
    enum Kind { Unrecognised, Recognised, FormatError };
    Kind kind = Unrecognised;
    int field = -1;
    int phoneBookIndex = 0; // for the phone book fields
};

// The field of one element ("<input ...>" or a select's opening tag) by its name
// attribute. An empty name (usually a blank after "name=") is a format error.
FieldLookup LookupField(std::string_view element);
