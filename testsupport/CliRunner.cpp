/*
 * Runs the built vortool-cli with its home and configuration folders inside a scratch folder;
 * RunCli adds the profile option and hands over to RunCliAsGiven.
 */
#include "testsupport/CliRunner.h"

ProgramResult RunCliAsGiven(const ScratchDir& home, const std::vector<std::string>& args,
                            const std::vector<std::string>& extraEnv) {
    std::vector<std::string> env = {"HOME=" + home.Path().string(),
                                    "XDG_CONFIG_HOME=" + (home / "config")};
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
    return RunProgram(BuiltProgram("cli/vortool-cli"), args, {}, env);
}

ProgramResult RunCli(const ScratchDir& home, std::vector<std::string> args,
                     const std::vector<std::string>& extraEnv) {
    // args is a copy, so the caller's list does not grow.
    args.insert(args.end(), {"--profile", home / "profile.ini"});
    return RunCliAsGiven(home, args, extraEnv);
}
