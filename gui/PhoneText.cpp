#include "gui/PhoneText.h"

#include "platform/PhoneCodePage.h"

#include <algorithm>
#include <cerrno>
#include <iconv.h>

namespace {

std::string& CodePage() {
    static std::string name = "WINDOWS-1252";
    return name;
}

// Whether the code page keeps the ASCII characters as they are (as Windows-1252 and GBK
// do): then text of ASCII alone needs no converter, which matters for the debug monitor's
// megabytes.
bool& AsciiAsItIs() {
    static bool same = true;
    return same;
}

bool IsAscii(std::string_view bytes) {
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

class Converter {
public:
    Converter(const char* to, const char* from) : m_cd(iconv_open(to, from)) {}
    ~Converter() {
        if (Valid())
            iconv_close(m_cd);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    bool Valid() const { return m_cd != reinterpret_cast<iconv_t>(-1); }

    // Converts input; on a sequence it cannot convert, calls substitute(out, in, left),
    // which appends a replacement and returns how many input bytes to skip.
    template <class Substitute> std::string Convert(std::string_view input, Substitute substitute) {
        std::string output;
        char* in = const_cast<char*>(input.data());
        size_t inLeft = input.size();
        char buffer[256];
        // A pass yields at most one buffer of output. E2BIG just means that the buffer is full, so
        // the next pass goes on from where iconv left in and inLeft.
        while (inLeft > 0) {
            char* out = buffer;
            size_t outLeft = sizeof buffer;
            size_t done = iconv(m_cd, &in, &inLeft, &out, &outLeft);
            output.append(buffer, static_cast<size_t>(out - buffer));
            if (done != static_cast<size_t>(-1) || errno == E2BIG)
                continue;
            // Reached for invalid bytes and for a sequence cut off at the end of the input. The
            // skip must be at least 1, or the loop would not end, and at most inLeft, or the
            // unsigned count would wrap.
            size_t skip = substitute(output, in, inLeft);
            in += skip;
            inLeft -= skip;
            iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        }
        return output;
    }

private:
    iconv_t m_cd;
};

// Length of the UTF-8 sequence that starts with lead (1 for a stray byte).
size_t Utf8Length(unsigned char lead) {
    if (lead >= 0xF0)
        return 4;
    if (lead >= 0xE0)
        return 3;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

} // namespace

bool SetPhoneCodePage(const std::string& name) {
    Converter probe(name.c_str(), "UTF-8");
    if (!probe.Valid())
        return false;
    std::string ascii;
    for (char c = 1; c < 0x7F; ++c)
        ascii += c;
    const auto keep = [](std::string&, const char*, size_t) { return size_t{1}; };
    // The callback adds nothing, so a dropped character makes the strings differ, as does a code
    // page such as UTF-16, which gives two bytes for 'A'.
    AsciiAsItIs() = probe.Convert(ascii, keep) == ascii;
    CodePage() = name;
    return true;
}

const std::string& PhoneCodePage() {
    return CodePage();
}

QString PhoneTextToUi(std::string_view bytes) {
    if (AsciiAsItIs() && IsAscii(bytes))
        return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
    return QString::fromStdString(PhoneBytesToUtf8(bytes, CodePage()));
}

std::string UiTextToPhone(const QString& text) {
    Converter converter(CodePage().c_str(), "UTF-8");
    return converter.Convert(text.toStdString(), [](std::string& out, const char* in, size_t left) {
        out += '?';
        // Skips the whole character so that it gives a single '?': for E4 B8 AD the lead byte 0xE4
        // means 3 bytes.
        return std::min(left, Utf8Length(static_cast<unsigned char>(*in)));
    });
}

std::optional<std::string> UiTextToPhoneExactly(const QString& text) {
    // The command line converts its texts the same way, so both refuse the same characters.
    return ConvertExactly(text.toStdString(), "UTF-8", CodePage());
}
