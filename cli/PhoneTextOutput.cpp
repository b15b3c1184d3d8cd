/*
 * Rewrites control characters in UTF-8 text as visible escapes, counts the characters of such text
 * and picks the code page of a run from its profile, all without shared state.
 */
#include "cli/PhoneTextOutput.h"

#include "platform/PhoneCodePage.h"

#include <cstdio>
#include <cstdlib>

namespace {

void AppendHex(std::string& out, unsigned value) {
    char text[8];
    std::snprintf(text, sizeof text, "\\x%02x", value);
    out += text;
}

} // namespace

std::string EscapeControls(std::string_view utf8, bool keepLineEnds) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        // A CR is part of a line end only right before an LF. A lone CR would send the cursor back
        // over the line, so it becomes \r even with keepLineEnds.
        const bool lineEnd = c == '\n' || (c == '\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n');
        if (keepLineEnds && lineEnd) {
            out += static_cast<char>(c);
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if ((c < 0x20 && c != '\t') || c == 0x7F) {
            AppendHex(out, c);
        } else if (c == 0xC2 && i + 1 < utf8.size() &&
                   static_cast<unsigned char>(utf8[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(utf8[i + 1]) <= 0x9F) {
            // U+0080 to U+009F are encoded as C2 and then the code itself, so the second byte is
            // the number to show and is skipped here: C2 9B gives \x9b, while C2 A9 is copied.
            AppendHex(out, static_cast<unsigned char>(utf8[++i]));
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::string RunCodePage(const IProfile& profile) {
    return ChoosePhoneCodePage(profile, ChineseUiFor(profile));
}

std::size_t TextWidth(std::string_view utf8) {
    std::size_t width = 0;
    // Continuation bytes (10xxxxxx) are not counted, so C3 A9 is one character.
    for (char c : utf8)
        width += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return width;
}
