// "convert batch-ivr", "convert modify-logo" and "convert build-image": the firmware tools of
// the Convert Files dialog. The build folder is "Build"/"OutputDir" of the profile unless
// --build-dir names one, and the current folder when neither does.
#include "cli/Command.h"
#include "convert/ConvertButtons.h"
#include "convert/FlashImage.h"
#include "platform/PhoneCodePage.h"

#include <cstdio>
#include <optional>

namespace {

// Runs the firmware tools as subcommands around one ConvertSession, which is read from the
// profile, completed from the options and handed to the tool together with the run's prompt. A
// tool that returns false ends the command with kExitFailed and no JSON; after a success the JSON
// repeats values held in the session or given as options. The voice prompt and image commands take
// their build folder through SessionOf, while the logo command works on an image file picked
// through the prompt.
const CommandOption kBuildDir = {"--build-dir", true, "the firmware build tree (its root folder)"};

std::vector<std::string> LayoutTags() {
    std::vector<std::string> tags;
    for (const FlashLayout& layout : FlashLayouts())
        tags.emplace_back(layout.tag);
    return tags;
}

// The profile is read first and the option applied second, so a folder given on the command line
// wins over the stored one.
ConvertSession SessionOf(CliContext& cli) {
    ConvertSession session = ReadConvertSession(cli.profile);
    if (cli.Has("--build-dir"))
        SetBuildFolder(session, cli.Value("--build-dir"), cli.profile);
    return session;
}

int RunBatchIvrCommand(CliContext& cli) {
    ConvertSession session = SessionOf(cli);
    if (!RunBatchIvr(session, cli.prompt))
        return kExitFailed;
    cli.PrintJson({{"buildDir", JsonString(session.buildFolder)}});
    return kExitDone;
}

int RunModifyLogoCommand(CliContext& cli) {
    ConvertSession session = ReadConvertSession(cli.profile);
    if (!ChooseLogoImage(session, cli.profile, cli.prompt))
        return kExitFailed;
    // The logo goes into the firmware in the phone's code page, as the window writes it.
    const std::string codePage = ChoosePhoneCodePage(cli.profile, ChineseUiFor(cli.profile));
    const std::optional<std::string> logo =
        ConvertExactly(cli.Value("--logo"), LocaleCharset(), codePage);
    if (!logo) {
        cli.prompt.MessageBox("--logo holds characters that the phone's code page " + codePage +
                              " cannot store.");
        return kExitFailed;
    }
    session.newLogo = *logo;
    if (!RunModifyLogo(session, cli.prompt))
        return kExitFailed;
    cli.PrintJson({{"destination", JsonString(session.logoFilePath)},
                   {"logo", JsonString(cli.Value("--logo"))}});
    return kExitDone;
}

int RunBuildImageCommand(CliContext& cli) {
    const std::string tag = cli.Value("--layout");
    if (!FindFlashLayout(tag)) {
        return cli.Usage("--layout takes 004T, F040, 1MFlash or 2MFlash");
    }
    const ConvertSession session = SessionOf(cli);
    if (!RunBuildImages(session, tag, cli.prompt))
        return kExitFailed;
    cli.PrintJson({{"layout", JsonString(tag)}, {"buildDir", JsonString(session.buildFolder)}});
    return kExitDone;
}

} // namespace

static CommandRegistration batchIvr({
    .name = "convert batch-ivr",
    .usage = "[--build-dir DIR]",
    .summary = "The 24 voice prompts of data/ivr/pt_m/ as G.723.1 headers in inc/ivr/pt/",
    .files = 0,
    .options = {kBuildDir},
    .run = RunBatchIvrCommand,
});

static CommandRegistration modifyLogo({
    .name = "convert modify-logo",
    .usage = "--logo TEXT IMAGE.bin",
    .summary = "Writes a logo of 1 to 15 characters into a flash image, in place",
    .files = 1,
    .options = {{"--logo", true, "the new logo"}},
    .run = RunModifyLogoCommand,
});

static CommandRegistration buildImage({
    .name = "convert build-image",
    .usage = "--layout 004T|F040|1MFlash|2MFlash [--build-dir DIR]",
    .summary = "The base image LAYOUT.bin and the full image LAYOUT_all.bin of a build tree",
    .files = 0,
    .options = {{"--layout", true, "004T, F040, 1MFlash or 2MFlash", LayoutTags()}, kBuildDir},
    .run = RunBuildImageCommand,
});
