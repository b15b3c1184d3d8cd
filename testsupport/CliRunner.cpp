/*
 * Builds the arguments and environment for one run of the command-line program and hands them to
 * RunProgram. RunCli adds the profile option and goes through RunCliAsGiven; the ordinary-user
 * form does the same unless the tests run as root, when setpriv starts the program instead.
 */
#include "testsupport/CliRunner.h"

#include <unistd.h>

ProgramResult RunCliAsGiven(const ScratchDir& home, const std::vector<std::string>& args,
                            const std::vector<std::string>& extraEnv) {
    std::vector<std::string> env = {"HOME=" + home.Path().string(),
                                    "XDG_CONFIG_HOME=" + (home / "config")};
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
    return RunProgram(BuiltProgram("cli/vortool-cli"), args, {}, env);
}

ProgramResult RunCli(const ScratchDir& home, std::vector<std::string> args,
                     const std::vector<std::string>& extraEnv) {
    args.insert(args.end(), {"--profile", home / "profile.ini"});
    return RunCliAsGiven(home, args, extraEnv);
}

ProgramResult RunCliAsOrdinaryUser(const ScratchDir& home, std::vector<std::string> args) {
    if (geteuid() != 0)
        return RunCli(home, std::move(args));
    args.insert(args.end(), {"--profile", home / "profile.ini"});
    // setpriv takes its own options first, then the program and its arguments, so these go in
    // front of args.
    args.insert(args.begin(), {"--reuid=nobody", "--regid=nogroup", "--clear-groups",
                               BuiltProgram("cli/vortool-cli")});
    return RunProgram("/usr/bin/setpriv", args, {},
                      {"HOME=" + home.Path().string(), "XDG_CONFIG_HOME=" + (home / "config")});
}
