// "convert debug-file": a saved debug file with its event codes named, as "Convert debug ..."
// of the Convert Files dialog writes it.
#include "cli/Command.h"
#include "debug/ConvertDebugFile.h"

static CommandRegistration debugFile({
    .name = "convert debug-file",
    .usage = "SRC DST",
    .summary = "Saved debug output to a text file with the debug events named",
    .files = 2,
    .options = {},
    .run =
        [](CliContext& cli) {
            if (!ConvertDebugFile(cli.prompt, cli.profile))
                return kExitFailed;
            cli.PrintJson(
                {{"source", JsonString(cli.files[0])}, {"destination", JsonString(cli.files[1])}});
            return kExitDone;
        },
});
