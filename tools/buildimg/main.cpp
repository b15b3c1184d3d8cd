// buildimg [model [protocol [language [variant]]]], run in the root of a firmware build tree.
#include "platform/ConsoleText.h"
#include "platform/FileNames.h"
#include "platform/Prompt.h"
#include "tools/buildimg/BuildImg.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::error_code error;
    const std::filesystem::path current = std::filesystem::current_path(error);
    if (error) {
        std::fprintf(stderr, "can not read the current folder: %s\n", error.message().c_str());
        return 1;
    }
    std::string folder = FileNameOf(current);
    if (!folder.ends_with(std::filesystem::path::preferred_separator))
        folder += std::filesystem::path::preferred_separator;
    const std::vector<std::string> args = ProgramArguments(argc, argv);
    ConsolePrompt prompt;
    return RunBuildImg(args, folder, prompt);
}
