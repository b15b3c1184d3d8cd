// Turns the phone's debug text into readable text: event codes ("0x" and four hex digits,
// 0x1000 to 0x11FF) become event names, and the value after one of the four rejection
// events becomes the name of the reason.
#pragma once

#include <string>
#include <string_view>

// Pure; safe to call from any thread. Anything that is not an event code in range is
// copied unchanged, and a code out of range ends the decoding of the text.
std::string DecodeDebugText(std::string_view text);
// As DecodeDebugText, adding the decoded text to the end of out.
void AppendDecodedDebugText(std::string_view text, std::string& out);
