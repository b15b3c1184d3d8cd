// The fixture of the user-path tests: a scratch folder and a profile file of the test's
// own, filled before VorTool starts and read after it ends, and VorTool run on them.
#pragma once

#include "app/tests/userpath/VorToolUser.h"
#include "platform/qt/QtProfile.h"
#include "testsupport/RunProgram.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

class UserPathTest : public testing::Test {
protected:
    // The profile file as VorTool finds it; the link uses this computer's loopback address,
    // as the phone simulator does.
    void SetUp() override;
    // Changes the profile file before VorTool starts, or reads it after it has ended.
    void WithProfile(const std::function<void(QtProfile&)>& use) const;
    // Runs VorTool on the test's profile (and these further arguments) while script works
    // it, and expects it to end as Quit ends it.
    void RunVorTool(const std::function<void(VorToolUser&)>& script,
                    const std::vector<std::string>& args = {});

    ScratchDir scratch;
    std::string profileFile;
};

// Texts in the tests' failure messages.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

// The bytes of a file ("" when there is none).
std::string FileBytes(const std::string& path);
// Text with every CR LF as LF.
std::string WithoutCr(std::string text);
