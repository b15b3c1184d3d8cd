// Text that came from a phone, or from any host that answers as one, on its way to a
// terminal, a table or a CSV field. Such text may hold control characters: an escape
// sequence that writes the clipboard, clears the screen or renames the window, or a line
// break that forges a row. They are shown visibly instead.
#pragma once

#include <string>
#include <string_view>

class IProfile;

// The control characters of UTF-8 text written visibly: C0 but TAB as \n, \r or \xHH, DEL
// as \x7f, and the C1 characters U+0080 to U+009F as \x80 to \x9f. With keepLineEnds, LF and
// CR LF stay line ends (the debug output's own lines).
std::string EscapeControls(std::string_view utf8, bool keepLineEnds = false);

// The phone's code page for this run: the profile's choice, else by the language of the user
// interface (see ChineseUiFor).
std::string RunCodePage(const IProfile& profile);

// The characters of UTF-8 text (what a column of a table takes, for most scripts).
std::size_t TextWidth(std::string_view utf8);
