// Web pages: a page's text as the web page generator converts it, in every style. The first
// byte picks the protocol type and the dialog's choices, the second the language.
#include "fuzz/FuzzInput.h"
#include "web/PageScanner.h"
#include "web/WebLists.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    const std::uint8_t choice = input.Byte();
    HttpPageStyle style;
    style.protocolType = choice % 7;
    style.webType = static_cast<int>((choice >> 3) % WebTypeNames().size());
    style.hidePassword = choice & 0x40;
    style.replaceTitle = choice & 0x80;
    style.language = static_cast<int>(input.Byte() % WebLanguages().size());
    std::string output;
    HttpInfoTable info;
    if (!ConvertPage(input.RestText(), style, output, info))
        return 0;
    for (const HttpInfo& placeholder : info) {
        const std::size_t start =
            static_cast<std::size_t>(placeholder.block) * kHttpBlockSize + placeholder.offset;
        if (placeholder.length < 0 ||
            start + static_cast<std::size_t>(placeholder.length) > output.size())
            std::abort(); // a placeholder outside the page
    }
    return 0;
}
