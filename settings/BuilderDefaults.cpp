/*
 * Answers lookups of builder defaults from one map held for the whole process. The map is filled
 * in two layers, first the compiled-in table and then the lines of an INI file, which replace it
 * key by key. The first lookup fills it, unless LoadBuilderDefaults has run before; each call of
 * that function starts again from the compiled-in table.
 */
#include "settings/BuilderDefaults.h"

#include "platform/DataFiles.h"
#include "platform/TextFile.h"
#include "platform/Trace.h"
#include "settings/BuiltInDefaults.h"
#include "settings/SettingsRecord.h"

#include <map>

namespace {

struct Defaults {
    bool loaded = false;
    std::map<std::string, std::string, std::less<>> values;
};

Defaults& Current() {
    static Defaults defaults;
    return defaults;
}

std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    // For "\tkey " first is 1 and the last match is 3, so 3 - 1 + 1 = 3 characters remain.
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

void UseBuiltInDefaults(Defaults& defaults) {
    defaults.values.clear();
    for (const BuiltInDefault& row : BuiltInBuilderDefaults())
        defaults.values.insert_or_assign(std::string(row.key), std::string(row.value));
}

} // namespace

bool LoadBuilderDefaults(const std::string& path) {
    Defaults& defaults = Current();
    // Set before the file is opened, so that after a failed load a later lookup keeps the built-in
    // values and does not turn to the installed file.
    defaults.loaded = true;
    UseBuiltInDefaults(defaults);
    TextReader reader;
    if (!reader.Open(path)) {
        TraceLine("Can not read the settings defaults file %s\n", path.c_str());
        return false;
    }
    bool inSection = false;
    std::string line;
    while (reader.ReadLine(line)) {
        const std::string_view text = Trim(line);
        if (text.empty() || text[0] == ';' || text[0] == '#')
            continue;
        if (text[0] == '[') {
            // The header must match exactly; lines before it or under another header are skipped.
            inSection = text == "[" + std::string(kPhoneSettingsSection) + "]";
            continue;
        }
        // The first '=' divides the line, so "a = b=c" stores "b=c" under "a"; a repeated key
        // keeps its last value.
        const auto equals = text.find('=');
        if (inSection && equals != std::string_view::npos)
            defaults.values.insert_or_assign(std::string(Trim(text.substr(0, equals))),
                                             std::string(Trim(text.substr(equals + 1))));
    }
    return true;
}

std::optional<std::string> ShippedBuilderDefault(std::string_view key) {
    Defaults& defaults = Current();
    if (!defaults.loaded) {
        defaults.loaded = true;
        UseBuiltInDefaults(defaults);
        // The existence check lets an absent file pass without the trace line a failed load
        // writes.
        if (const std::string shipped = ShippedDataFile(kShippedDefaultsName).string();
            FileExists(shipped))
            LoadBuilderDefaults(shipped);
    }
    const auto it = defaults.values.find(key);
    if (it == defaults.values.end())
        return std::nullopt;
    return it->second;
}
