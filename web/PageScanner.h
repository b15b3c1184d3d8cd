// Turns a page's text into the text the phone serves: every recognised form field (and the
// title) is replaced by its placeholder markup, everything else is kept byte for byte.
#pragma once

#include "web/HttpInfo.h"
#include "web/HttpPageStyle.h"

#include <string>
#include <string_view>

// Output and info receive the converted page and its placeholder records. False on a format
// error (an empty name attribute); the output is incomplete then.
bool ConvertPage(std::string_view page, const HttpPageStyle& style, std::string& output,
                 HttpInfoTable& info);
