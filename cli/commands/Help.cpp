// "version": which vortool-cli this is; also keeps the command list non-empty.
#include "cli/Command.h"

#include <cstdio>

static CommandRegistration version({
    .name = "version",
    .usage = "",
    .summary = "Print the version of vortool-cli",
    .files = 0,
    .options = {},
    .run =
        [](CliContext& cli) {
            if (cli.json)
                cli.PrintJson({{"version", JsonString(VORTOOL_VERSION)}});
            else
                std::printf("vortool-cli %s\n", VORTOOL_VERSION);
            return kExitDone;
        },
});
