#include "platform/PhoneCodePage.h"

#include "platform/Profile.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <iconv.h>
#include <langinfo.h>
#include <locale.h>

namespace {

// The language code of a name such as "zh_CN.UTF-8" or "en-US", in lower case.
std::string LanguageCode(std::string_view name) {
    std::string code(name.substr(0, name.find_first_of("_-.@")));
    for (char& c : code)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return code;
}

void AppendLatin1(std::string& out, unsigned char byte) {
    if (byte < 0x80) {
        out += static_cast<char>(byte);
        return;
    }
    out += static_cast<char>(0xC0 | byte >> 6);
    out += static_cast<char>(0x80 | (byte & 0x3F));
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

bool IsKnownCodePage(const std::string& name) {
    const iconv_t probe = iconv_open(name.c_str(), "UTF-8");
    if (probe == reinterpret_cast<iconv_t>(-1))
        return false;
    iconv_close(probe);
    return true;
}

std::string ChoosePhoneCodePage(const IProfile& profile, bool chineseUi) {
    const std::string chosen = profile.GetProfileString("Ui", "CodePage");
    if (!chosen.empty() && IsKnownCodePage(chosen))
        return chosen;
    return chineseUi ? "GBK" : "WINDOWS-1252";
}

bool ChineseUiFor(const IProfile& profile) {
    const std::string setting = LanguageCode(profile.GetProfileString("Ui", "Language"));
    if (setting == "zh" || setting == "en")
        return setting == "zh";
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value && *value)
            return LanguageCode(value) == "zh";
    return false;
}

std::string LocaleCharset() {
    const locale_t user = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr));
    if (!user)
        return "UTF-8";
    std::string charset = nl_langinfo_l(CODESET, user);
    freelocale(user);
    return charset.empty() || charset == "ANSI_X3.4-1968" ? "UTF-8" : charset;
}

std::optional<std::string> ConvertExactly(std::string_view text, const std::string& from,
                                          const std::string& to) {
    const iconv_t cd = iconv_open(to.c_str(), from.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    std::string output;
    char* in = const_cast<char*>(text.data());
    std::size_t inLeft = text.size();
    char buffer[256];
    bool whole = true;
    while (whole && inLeft > 0) {
        char* out = buffer;
        std::size_t outLeft = sizeof buffer;
        const std::size_t done = iconv(cd, &in, &inLeft, &out, &outLeft);
        output.append(buffer, static_cast<std::size_t>(out - buffer));
        // Invalid input or a character the code page cannot store; a count above 0 is of
        // characters replaced by others.
        if (done == static_cast<std::size_t>(-1) ? errno != E2BIG : done > 0)
            whole = false;
    }
    // Without input, a code page with shift states ends its last one.
    char* out = buffer;
    std::size_t outLeft = sizeof buffer;
    if (whole && iconv(cd, nullptr, nullptr, &out, &outLeft) != static_cast<std::size_t>(-1))
        output.append(buffer, static_cast<std::size_t>(out - buffer));
    iconv_close(cd);
    return whole ? std::optional<std::string>(output) : std::nullopt;
}
