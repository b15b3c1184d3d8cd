#include "testsupport/CliRunner.h"

ProgramResult RunCliAsGiven(const ScratchDir& home, const std::vector<std::string>& args) {
    return RunProgram(BuiltProgram("cli/vortool-cli"), args, {},
                      {"HOME=" + home.Path().string(), "XDG_CONFIG_HOME=" + (home / "config")});
}

ProgramResult RunCli(const ScratchDir& home, std::vector<std::string> args) {
    args.insert(args.end(), {"--profile", home / "profile.ini"});
    return RunCliAsGiven(home, args);
}
