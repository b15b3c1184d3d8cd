#include "web/HttpHeaders.h"

#include "platform/CIdentifier.h"
#include "web/WebLists.h"

#include <cstdio>

namespace {

std::string UpperCase(std::string_view name) {
    std::string upper(name);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

// The two lines both headers begin with.
std::string SizeLines(const std::string& upper, std::size_t length) {
    return "#define " + upper + "_BLOCK_NUM\t" + std::to_string(BlockCount(length)) + "\n" +
           "#define " + upper + "_MSG_LEN\t\t" + std::to_string(length) + "\n";
}

} // namespace

HeaderNames MakeOutputNames(const std::string& outputDir, std::string_view name, int language,
                            int webType) {
    std::string base = outputDir;
    if (!base.empty() && base.back() != '/')
        base += '/';
    base += name;
    base += "_";
    base += WebLanguages()[language].code;
    if (webType != 0) {
        base += "_";
        base += WebTypeNames()[webType];
    }
    return {base + "_i.h", base + "_m.h"};
}

int BlockCount(std::size_t length) {
    // Rounds up: 256 bytes need 1 block, 257 need 2, and 0 need none.
    return static_cast<int>((length + kHttpBlockSize - 1) / kHttpBlockSize);
}

std::string MessageHeaderText(std::string_view name, std::string_view page) {
    const std::string upper = CIdentifier(UpperCase(name));
    std::string text = SizeLines(upper, page.size());
    text += "static CCHAR _c" + CIdentifierPart(name) + "_msg[" + upper + "_MSG_LEN]=\n{\n";
    text.reserve(text.size() + page.size() * 6 + 16);
    char byte[8];
    for (std::size_t i = 0; i < page.size(); ++i) {
        if (i > 0)
            text += ", ";
        if (i > 0 && i % 16 == 0)
            text += "\n";
        std::snprintf(byte, sizeof byte, "0x%02x", static_cast<unsigned char>(page[i]));
        text += byte;
    }
    text += "\n};\n\n";
    return text;
}

std::string InfoHeaderText(std::string_view name, std::size_t pageLength,
                           const HttpInfoTable& info) {
    const std::string upper = CIdentifier(UpperCase(name));
    std::string text = SizeLines(upper, pageLength);
    text += "#define " + upper + "_OPTION_NUM\t" + std::to_string(info.size()) + "\n";
    if (info.empty())
        return text;
    text += "CCHAR _c" + CIdentifierPart(name) + "_info[" + upper +
            "_OPTION_NUM][HTTP_INFO_NUM]= \n{\n";
    char record[80];
    for (std::size_t i = 0; i < info.size(); ++i) {
        const HttpInfo& r = info[i];
        std::snprintf(record, sizeof record, "%s{%3d, %3d, %3d, %3d, %3d}", i ? ",\n" : "", r.field,
                      r.block, r.length, r.offset, r.spill);
        text += record;
    }
    text += "\n};\n\n";
    return text;
}
