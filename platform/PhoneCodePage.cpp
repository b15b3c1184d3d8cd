#include "platform/PhoneCodePage.h"

#include "platform/Profile.h"

#include <cctype>
#include <cerrno>
#include <iconv.h>

namespace {

void AppendLatin1(std::string& out, unsigned char byte) {
    if (byte < 0x80) {
        out += static_cast<char>(byte);
        return;
    }
    out += static_cast<char>(0xC0 | byte >> 6);
    out += static_cast<char>(0x80 | (byte & 0x3F));
}

bool KnownCodePage(const std::string& name) {
    const iconv_t cd = iconv_open("UTF-8", name.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1))
        return false;
    iconv_close(cd);
    return true;
}

bool Chinese(std::string_view language) {
    return language.size() >= 2 && std::tolower(static_cast<unsigned char>(language[0])) == 'z' &&
           std::tolower(static_cast<unsigned char>(language[1])) == 'h' &&
           (language.size() == 2 || language[2] == '_' || language[2] == '-' || language[2] == '.');
}

} // namespace

std::string PhoneBytesToUtf8(std::string_view bytes, const std::string& codePage) {
    std::string output;
    const iconv_t cd = iconv_open("UTF-8", codePage.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        for (char c : bytes)
            AppendLatin1(output, static_cast<unsigned char>(c));
        return output;
    }
    char* in = const_cast<char*>(bytes.data());
    size_t inLeft = bytes.size();
    char buffer[256];
    while (inLeft > 0) {
        char* out = buffer;
        size_t outLeft = sizeof buffer;
        const size_t done = iconv(cd, &in, &inLeft, &out, &outLeft);
        output.append(buffer, static_cast<size_t>(out - buffer));
        if (done != static_cast<size_t>(-1) || errno == E2BIG)
            continue;
        // A byte the code page does not define, or a sequence cut short.
        AppendLatin1(output, static_cast<unsigned char>(*in));
        ++in;
        --inLeft;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    iconv_close(cd);
    return output;
}

std::string PhoneCodePageFor(const IProfile& profile, std::string_view locale) {
    const std::string named = profile.GetProfileString("Ui", "CodePage");
    if (!named.empty() && KnownCodePage(named))
        return named;
    const std::string language = profile.GetProfileString("Ui", "Language");
    return Chinese(language.empty() ? locale : std::string_view(language)) ? "GBK" : "WINDOWS-1252";
}
