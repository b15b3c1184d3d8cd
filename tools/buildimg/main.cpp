// buildimg [model [protocol [language [variant]]]], run in the root of a firmware build tree.
#include "platform/ConsoleText.h"
#include "platform/FileNames.h"
#include "platform/Prompt.h"
#include "tools/buildimg/BuildImg.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

void PrintUsage() {
    std::printf(
        "usage: buildimg [model [protocol [language [variant]]]]\n"
        "       buildimg --help | --version\n\n"
        "Run in the root of a firmware build tree. Writes model_protocol_language_[variant_]"
        "version.bin\n(the image without flash page 0) and, when page0/page0.hex is there, "
        "the full image\n..._all.bin. Defaults: va350d sip cn, no variant.\n\n"
        "models: %s\n\n"
        "exit status: 0 done (also for an unknown model or missing page files), 1 a damaged\n"
        "page file or an image that could not be written\n",
        ModelList().c_str());
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args = ProgramArguments(argc, argv);
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
        PrintUsage();
        return 0;
    }
    if (!args.empty() && args[0] == "--version") {
        std::printf("buildimg %s\n", VORTOOL_VERSION);
        return 0;
    }
    std::error_code error;
    const std::filesystem::path current = std::filesystem::current_path(error);
    if (error) {
        std::fprintf(stderr, "can not read the current folder: %s\n", error.message().c_str());
        return 1;
    }
    std::string folder = FileNameOf(current);
    if (!folder.ends_with(std::filesystem::path::preferred_separator))
        folder += std::filesystem::path::preferred_separator;
    ConsolePrompt prompt;
    return RunBuildImg(args, folder, prompt);
}
