// The C headers the firmware's web server is built from: the message header ("_m.h") holds
// the bytes of each converted page, the info header ("_i.h") its placeholder table. CCHAR
// and HTTP_INFO_NUM come from the firmware code that includes them.
#pragma once

#include "web/HttpInfo.h"

#include <string>
#include <string_view>

struct HeaderNames {
    std::string info;    // base + "_i.h"
    std::string message; // base + "_m.h"
};

// base = output folder + name + "_" + language code, and "_" + the web type's name when the
// web type is not 0.
HeaderNames MakeOutputNames(const std::string& outputDir, std::string_view name, int language,
                            int webType);

// 256-byte blocks needed for length bytes.
int BlockCount(std::size_t length);

// The text of one page's part of each header, with "\n" line ends; name is the page's
// identifier ("http_page0", a section name), upper-cased for its macros; a name that is no C
// identifier is mended as CIdentifier and CIdentifierPart do.
std::string MessageHeaderText(std::string_view name, std::string_view page);
std::string InfoHeaderText(std::string_view name, std::size_t pageLength,
                           const HttpInfoTable& info);
