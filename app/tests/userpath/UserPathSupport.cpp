/*
 * Prepares the profile file a test's VorTool starts from, runs the program on it under a script,
 * and reads back what it left. The link is the profile file itself: each use opens it anew and
 * syncs it, so changes are on disk before the run starts.
 */
#include "app/tests/userpath/UserPathSupport.h"

#include <algorithm>
#include <fstream>
#include <sstream>

void UserPathTest::SetUp() {
    profileFile = scratch / "VorTool.ini";
    WithProfile([](QtProfile& profile) {
        profile.WriteProfileString("Peer", "LocalAddress", "127.0.0.1");
    });
}

void UserPathTest::WithProfile(const std::function<void(QtProfile&)>& use) const {
    QtProfile profile(QString::fromStdString(profileFile));
    use(profile);
    profile.Sync();
}

void UserPathTest::RunVorTool(const std::function<void(VorToolUser&)>& script,
                              const std::vector<std::string>& args) {
    std::vector<std::string> words{"--profile", profileFile};
    words.insert(words.end(), args.begin(), args.end());
    EXPECT_EQ(VorToolUser::Run(words, script), 0);
}

std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string WithoutCr(std::string text) {
    std::string out;
    // Only a CR directly before an LF is dropped: "a\r\r\nb" becomes "a\r\nb", and a CR at the end
    // stays.
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
            out += text[i];
    return out;
}
