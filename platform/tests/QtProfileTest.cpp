#include "platform/qt/QtProfile.h"
#include "testsupport/RunProgram.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Strings are bytes: the phone's texts in its code page (Windows-1252, GBK) must come back
// from the profile file exactly as they went in, as must UTF-8 file names.
TEST(QtProfile, StringsComeBackFromTheFileByteForByte) {
    ScratchDir folder;
    const QString path = QString::fromStdString(folder / "profile.ini");
    std::vector<std::string> values = {
        "plain",
        "caf\xE9 \x81\x8D\x8F\x90\x9D", // Windows-1252, with the bytes it has no character for
        "Caf\xE9",                      // ends in what looks like the start of a UTF-8 character
        "Ren\xE9",
        "\xD6\xD0\xCE\xC4\x81",        // GBK, with a lone lead byte at the end
        "/home/\xE5\xBC\xA0/ring.dat", // a UTF-8 file name
        "",
    };
    std::string everyByte;
    for (int byte = 0; byte < 256; ++byte) {
        everyByte += static_cast<char>(byte);
        values.push_back(std::string(1, static_cast<char>(byte)));
        values.push_back("x" + std::string(1, static_cast<char>(byte)));
    }
    values.push_back(everyByte);
    values.push_back(std::string(everyByte.rbegin(), everyByte.rend()));
    {
        QtProfile profile(path);
        for (std::size_t i = 0; i < values.size(); ++i)
            profile.WriteProfileString("PhoneSettings", "Text" + std::to_string(i), values[i]);
        for (std::size_t i = 0; i < values.size(); ++i)
            EXPECT_EQ(profile.GetProfileString("PhoneSettings", "Text" + std::to_string(i)),
                      values[i])
                << i;
    }
    QtProfile reopened(path);
    for (std::size_t i = 0; i < values.size(); ++i)
        EXPECT_EQ(reopened.GetProfileString("PhoneSettings", "Text" + std::to_string(i), "-"),
                  values[i])
            << i;
}

} // namespace
