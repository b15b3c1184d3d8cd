// vortool-cli's bash completion, as bash runs it when TAB is pressed.
#include "testsupport/RunProgram.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>

namespace {

struct CompletionCase {
    std::vector<std::string> words;  // after "vortool-cli"; the last one is being completed
    std::set<std::string> expected;  // exactly these, or...
    std::set<std::string> including; // ...at least these
    std::set<std::string> excluding; // ...and none of these
};

class BashCompletionTest : public ::testing::Test {
protected:
    void SetUp() override {
        ProgramResult script =
            RunProgram(BuiltProgram("cli/vortool-cli"), {"help", "--bash-completion"});
        ASSERT_EQ(script.status, 0) << script.err;
        m_script = m_folder / "vortool-cli.bash";
        std::ofstream(m_script) << script.out;
        for (const char* file : {"page4.hex", "page4.h", "notes.txt"})
            std::ofstream(m_folder / file) << "x";
        std::filesystem::create_directory(m_folder.Path() / "build-tree");
    }

    // What the completion offers, one word a line.
    std::set<std::string> Complete(const std::vector<std::string>& words) {
        std::string array = "vortool-cli";
        for (const std::string& word : words)
            array += " '" + word + "'";
        const std::string script = "source '" + m_script + "' && COMP_WORDS=(" + array +
                                   ") && COMP_CWORD=" + std::to_string(words.size()) +
                                   "; _vortool_cli; printf '%s\\n' \"${COMPREPLY[@]}\"";
        ProgramResult run = RunProgram("/bin/bash", {"-c", script}, m_folder.Path().string());
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        std::set<std::string> offered;
        std::size_t start = 0;
        for (std::size_t end; (end = run.out.find('\n', start)) != std::string::npos;
             start = end + 1)
            if (end > start)
                offered.insert(run.out.substr(start, end - start));
        return offered;
    }

    ScratchDir m_folder;
    std::string m_script;
};

std::string Words(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words)
        text += "[" + word + "]";
    return text;
}

} // namespace

TEST_F(BashCompletionTest, CommandsOptionsChoicesAndFiles) {
    const CompletionCase cases[] = {
        // The first word: every command's first word, once, and help.
        {{""}, {}, {"convert", "gen-http", "update-pflash", "version", "help"}, {"hex-to-header"}},
        {{"con"}, {"convert"}, {}, {}},
        // The converters one word at a time.
        {{"convert", "hex-"}, {"hex-to-header", "hex-to-binary"}, {}, {}},
        {{"gen-http", ""}, {"common", "settings"}, {}, {}},
        {{"help", "gen"}, {"gen-http"}, {}, {}},
        {{"help", "--"}, {"--man", "--bash-completion"}, {}, {}},
        // A command's own options beside the common ones it takes, and no other ones.
        {{"convert", "batch-ivr", "--b"}, {"--build-dir"}, {}, {}},
        {{"gen-http", "common", "--l"}, {"--language"}, {}, {}},
        {{"update-pflash", "--b"}, {}, {}, {"--build-dir"}},
        {{"audio-test", "--co"}, {"--codec"}, {}, {}},
        {{"update-ring", "--"}, {}, {"--phone", "--tcp", "--progress"}, {"--com", "--rs232"}},
        {{"--"}, {}, {"--phone", "--com", "--profile"}, {"--build-dir"}},
        // Values with choices.
        {{"update-pflash", "--com", ""}, {"1", "2"}, {}, {}},
        {{"save-sdram", "--progress", "p"}, {"plain"}, {}, {}},
        {{"convert", "build-image", "--layout", ""},
         {"004T", "F040", "1MFlash", "2MFlash"},
         {},
         {}},
        {{"gen-http", "common", "--language", "p"}, {"pl", "pt"}, {}, {}},
        // "--name=VALUE", as bash splits it.
        {{"gen-http", "common", "--language", "=", "p"}, {"pl", "pt"}, {}, {}},
        {{"update-pflash", "--com", "="}, {"1", "2"}, {}, {}},
        {{"audio-test", "--codec", ""}, {"0", "1", "2", "3", "4", "5", "6", "7"}, {}, {}},
        {{"update-pflash", "--flash-type", ""}, {"0", "1", "2", "3", "4", "5"}, {}, {}},
        // File arguments and file values.
        {{"convert", "hex-to-header", "page4."}, {"page4.hex", "page4.h"}, {}, {}},
        {{"update-pflash", "--page", "0", "pa"}, {"page4.hex", "page4.h"}, {}, {}},
        {{"convert", "batch-ivr", "--build-dir", "bu"}, {"build-tree"}, {}, {}},
        // No files where a command name is still being typed.
        {{"convert", "no"}, {}, {}, {"notes.txt"}},
    };
    for (const CompletionCase& c : cases) {
        const std::set<std::string> offered = Complete(c.words);
        if (c.including.empty() && c.excluding.empty()) {
            EXPECT_EQ(offered, c.expected) << Words(c.words);
        }
        for (const std::string& word : c.including)
            EXPECT_TRUE(offered.count(word)) << Words(c.words) << " lacks " << word;
        for (const std::string& word : c.excluding)
            EXPECT_FALSE(offered.count(word)) << Words(c.words) << " offers " << word;
    }
}
