// The differences between two settings areas, as a reader wants them: the settings key by
// key as settings text lines ("-phonenumber = 100", "+phonenumber = 55"), the record's bytes
// that no settings key carries by field, the phone book entry by entry as phone book text
// lines, and the carried bytes after the phone book as ranges of offsets.
#pragma once

#include "settings/SettingsRecord.h"

#include <string>
#include <string_view>
#include <vector>

struct DiffSide {
    SettingsArea area{};
    // False for a settings text file, which holds only the settings keys: then only those
    // are compared.
    bool wholeArea = true;
};

struct SettingsDifferences {
    std::vector<std::string> lines; // escaped for a terminal, without line ends
    int count = 0;                  // settings keys, fields, entries and ranges that differ
};

SettingsDifferences DiffSettingsAreas(const DiffSide& a, const DiffSide& b);

// Phone data for a terminal: bytes outside printable ASCII, and the backslash, as \xNN.
std::string EscapeForTerminal(std::string_view text);
