#include "settings/SettingsDiff.h"

#include "settings/AreaByteNames.h"
#include "settings/PhoneBook.h"
#include "settings/SettingsText.h"

#include <cstdio>
#include <utility>

namespace {

using KeyLines = std::vector<std::pair<std::string, std::string>>; // key, whole line

KeyLines SettingsLines(const SettingsArea& area) {
    KeyLines lines;
    const std::string text = WriteSettingsText(std::span(area).first<kSettingsRecordSize>());
    std::size_t begin = 0;
    while (begin < text.size()) {
        std::size_t end = text.find('\n', begin);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(begin, end - begin);
        begin = end + 1;
        const std::size_t equals = line.find(" = ");
        if (!line.starts_with('[') && equals != std::string::npos)
            lines.emplace_back(line.substr(0, equals), line);
    }
    return lines;
}

const std::string* FindLine(const KeyLines& lines, const std::string& key) {
    for (const auto& [name, line] : lines)
        if (name == key)
            return &line;
    return nullptr;
}

bool HasTextKey(std::size_t offset) {
    for (const RecordField& field : RecordFields())
        if (offset >= field.offset && offset < field.offset + field.size)
            return !field.textKeys[0].name.empty();
    return false;
}

std::string Range(std::size_t first, std::size_t last) {
    return first == last ? std::to_string(first)
                         : std::to_string(first) + "-" + std::to_string(last);
}

class Differences {
public:
    void Section(const char* title) {
        m_title = title;
        m_titled = false;
    }
    void Add(std::string line, bool counts = true) {
        if (!m_titled)
            m_out.lines.push_back("@@ " + m_title + " @@");
        m_titled = true;
        m_out.lines.push_back(EscapeForTerminal(line));
        m_out.count += counts ? 1 : 0;
    }
    SettingsDifferences Take() { return std::move(m_out); }

private:
    SettingsDifferences m_out;
    std::string m_title;
    bool m_titled = false;
};

void DiffSettingsKeys(const SettingsArea& a, const SettingsArea& b, Differences& out) {
    out.Section("settings");
    const KeyLines linesA = SettingsLines(a), linesB = SettingsLines(b);
    for (const auto& [key, line] : linesA) {
        const std::string* other = FindLine(linesB, key);
        if (other && *other == line)
            continue;
        out.Add("-" + line);
        if (other)
            out.Add("+" + *other, false);
    }
    for (const auto& [key, line] : linesB)
        if (!FindLine(linesA, key))
            out.Add("+" + line);
}

// Runs of differing bytes in [begin, end), split where group(offset) changes; a byte of no group is
// skipped.
template <typename Group, typename Report>
void DiffRanges(const SettingsArea& a, const SettingsArea& b, std::size_t begin, std::size_t end,
                Group group, Report report) {
    for (std::size_t at = begin; at < end;) {
        if (a[at] == b[at] || group(at).empty()) {
            ++at;
            continue;
        }
        const std::string name = group(at);
        std::size_t last = at;
        while (last + 1 < end && a[last + 1] != b[last + 1] && group(last + 1) == name)
            ++last;
        report(at, last, name);
        at = last + 1;
    }
}

void DiffPhoneBook(const SettingsArea& a, const SettingsArea& b, Differences& out) {
    out.Section("phone book");
    for (int entry = 1; entry <= kPhoneBookEntries; ++entry) {
        const std::size_t number = 2 * static_cast<std::size_t>(entry - 1), name = number + 1;
        const std::string n = std::to_string(entry);
        const auto lineOf = [&](const SettingsArea& area) {
            return std::make_pair("memory" + n + ":" + SlotText(area, name),
                                  "number" + n + ":" + SlotText(area, number));
        };
        const auto [nameA, numberA] = lineOf(a);
        const auto [nameB, numberB] = lineOf(b);
        if (nameA == nameB && numberA == numberB)
            continue;
        out.Add("-" + nameA);
        out.Add("-" + numberA, false);
        out.Add("+" + nameB, false);
        out.Add("+" + numberB, false);
    }
}

} // namespace

std::string EscapeForTerminal(std::string_view text) {
    std::string out;
    for (unsigned char c : text) {
        if (c >= 0x20 && c < 0x7F && c != '\\') {
            out += static_cast<char>(c);
            continue;
        }
        char escape[8];
        std::snprintf(escape, sizeof escape, "\\x%02x", c);
        out += escape;
    }
    return out;
}

SettingsDifferences DiffSettingsAreas(const DiffSide& a, const DiffSide& b) {
    Differences out;
    DiffSettingsKeys(a.area, b.area, out);
    if (!a.wholeArea || !b.wholeArea)
        return out.Take();
    out.Section("record bytes no settings key carries");
    DiffRanges(
        a.area, b.area, 0, kSettingsRecordSize,
        [](std::size_t at) { return HasTextKey(at) ? std::string() : AreaByteName(at); },
        [&](std::size_t first, std::size_t last, const std::string& name) {
            out.Add(" " + name + ": bytes " + Range(first, last));
        });
    DiffPhoneBook(a.area, b.area, out);
    out.Section("carried bytes");
    DiffRanges(
        a.area, b.area, kCarriedBytesOffset, kSettingsAreaSize,
        [](std::size_t) { return std::string("carried"); },
        [&](std::size_t first, std::size_t last, const std::string&) {
            out.Add(" bytes " + Range(first, last));
        });
    return out.Take();
}
