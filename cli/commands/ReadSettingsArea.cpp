// "read-settings-area FILE": the phone's 4096-byte settings area, as the loader sends it,
// into a file. A quick check that the TCP/IP link to a phone works.
#include "cli/Command.h"
#include "cli/CommonOptions.h"
#include "link/PhoneLink.h"
#include "link/transport/Address.h"
#include "platform/ProfileValues.h"
#include "platform/TextFile.h"

#include <arpa/inet.h>
#include <vector>

static CommandRegistration readSettingsArea({
    .name = "read-settings-area",
    .usage = "FILE",
    .summary = "Read the phone's 4096-byte settings area over TCP/IP into FILE",
    .files = 1,
    .options = {},
    .uses = kUsesPhone | kUsesProgress,
    .run =
        [](CliContext& cli) {
            const auto start = CliProgress::Clock::now();
            CPhoneLink link(cli.profile, cli.prompt, cli.progress);
            link.LoadSettings();
            std::vector<std::uint8_t> area(kLinkSettingsAreaSize, 0);
            if (!link.TcpRead(area.data(), true))
                return kExitFailed;
            AtomicFileWriter file;
            if (!file.Open(cli.files[0], NewFileAccess::OwnerOnly) || !file.Write(area) ||
                !file.Commit()) {
                cli.prompt.MessageBoxAbout({.file = cli.files[0]}, "Can not create dest file");
                return kExitFailed;
            }
            cli.PrintTransferSummary(
                false, area.size(), AddressText(htonl(GetPhoneAddress(cli.profile))),
                std::chrono::duration<double>(CliProgress::Clock::now() - start).count());
            cli.PrintJson({{"destination", JsonString(cli.files[0])},
                           {"bytes", std::to_string(area.size())}});
            return kExitDone;
        },
});
