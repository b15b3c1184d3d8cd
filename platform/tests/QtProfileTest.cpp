#include "platform/qt/QtProfile.h"
#include "platform/PlainIniText.h"
#include "platform/TextFile.h"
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

// vortool-cli reads the files of plain lines without Qt: what it reads must be what the
// settings library reads, key for key, and every other file is left to the library.
TEST(PlainIniText, ReadsWhatTheSettingsLibraryReadsOrNothing) {
    struct Case {
        const char* text;
        bool plain;
    };
    const Case cases[] = {
        {"", true},
        {"[Peer]\nLoaderPort=36119\n", true},
        {"[LoadSdram]\nSrcName=/tmp/a b/in.dat\n\n[Peer]\nLoaderPort=1\nIPAddress=10.0.0.2\n",
         true},
        {"[A]\nEmpty=\nx.y-z_1=#no comment%20[x]\n", true},
        {"[A]\nK=no newline at the end", true},
        {"[A]\nK=\"quoted\"\n", false},
        {"[A]\nK=a, b\n", false},
        {"[A]\nK=a\\tb\n", false},
        {"[A]\nK=one\\\ntwo\n", false},
        {"[A]\nK=@ByteArray(x)\n", false},
        {"[A]\nK=@@at\n", false},
        {"[A]\nK= leading\n", false},
        {"[A]\nK=trailing \n", false},
        {"[A]\nK=v ; comment\n", false},
        {"[A]\nK=a=b\n", false},
        {"; comment\n[A]\nK=v\n", false},
        {"K=top-level\n", false},
        {"[General]\nK=v\n", false},
        {"[general]\nK=v\n", false},
        {"[%General]\nK=v\n", false},
        {"[A%20B]\nK=v\n", false},
        {"[A]\nK%20L=v\n", false},
        {"[A\\B]\nK=v\n", false},
        {"[A]\nK=v\r\n", false},
        {"[A]\nK=caf\xC3\xA9\n", false},
        {"[A]\nK=1\nK=2\n", false},
        {"[A]\nK=1\n[B]\nL=2\n[A]\nM=3\n", false},
        {"[A]\nno equals sign\n", false},
        {"[A]\n K=v\n", false},
        {"[A] \nK=v\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ScratchDir folder;
        ASSERT_TRUE(WriteWholeFile(folder / "profile.ini", c.text));
        const std::optional<PlainIniValues> plain = ReadPlainIniText(c.text);
        ASSERT_EQ(plain.has_value(), c.plain);
        if (!plain)
            continue;
        QSettings settings(QString::fromStdString(folder / "profile.ini"), QSettings::IniFormat);
        PlainIniValues library;
        for (const QString& key : settings.allKeys()) {
            const qsizetype slash = key.indexOf('/');
            ASSERT_GT(slash, 0) << key.toStdString();
            library[{key.left(slash).toStdString(), key.mid(slash + 1).toStdString()}] =
                settings.value(key).toString().toStdString();
        }
        EXPECT_EQ(*plain, library);
    }
}

} // namespace
