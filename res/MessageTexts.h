// The texts of the messages and progress lines that the core shows through the prompt
// (the main window's commands, the link, the settings and hex readers): the core speaks
// English, and the GUI shows each text in the user interface's language. A text with
// parts of its own (a key, a file, a number) is matched against patterns such as
// "%1 is invalid! Continue loading?", whose fixed part is translated; a part that is itself
// a text of the catalogue is translated too. A text of the catalogue followed by more (" "
// and a file name, or lines) is translated and the rest kept, as in "Can not create dest
// file PATH".
#pragma once

#include <QString>
#include <span>
#include <string_view>

// The text in the user interface's language; a text the catalogue does not hold as it is.
QString TranslateMessage(std::string_view text);

// The catalogue, for the translation test.
std::span<const char* const> MessageTexts();
