// "gen-http common" and "gen-http settings": the two generators of the Generate Http Files
// dialog. The dialog's values come from the profile section "GenHttp" unless an option
// gives them; the page files are the dialog's file choices, in page order.
#include "cli/Command.h"
#include "web/GenHttp.h"
#include "web/WebLists.h"

namespace {

std::vector<std::string> LanguageCodes() {
    std::vector<std::string> codes;
    for (const WebLanguage& language : WebLanguages())
        codes.emplace_back(language.code);
    return codes;
}

std::vector<std::string> WebTypes() {
    std::vector<std::string> types;
    for (std::size_t type = 0; type < WebTypeNames().size(); ++type)
        types.push_back(std::to_string(type));
    return types;
}

const std::vector<CommandOption> kOptions = {
    {"--output", true, "output folder (default: GenHttp/OutputDir)"},
    {"--language", true, "page language by file-name code: br cn cz de es es_c fr it nl pl pt us",
     LanguageCodes()},
    {"--web-type", true, "web type 0 (common) to 4", WebTypes()},
    {"--hide-password", false, "write password fields as password inputs"},
    {"--no-replace-title", false, "keep the pages' titles"},
};

// The dialog's values with the run's options applied; false with a message when an option
// is not acceptable.
bool ReadSettings(const CliContext& cli, GenHttpSettings& settings, std::string& error) {
    settings = LoadGenHttpSettings(cli.profile);
    if (cli.Has("--output"))
        settings.outputDir = cli.Value("--output");
    if (settings.outputDir.empty()) {
        error = "gen-http needs --output DIR";
        return false;
    }
    if (cli.Has("--language")) {
        settings.language = FindWebLanguage(cli.Value("--language"));
        if (settings.language < 0) {
            error = "unknown --language " + cli.Value("--language");
            return false;
        }
    }
    if (cli.Has("--web-type")) {
        int webType = -1;
        if (!ParseProfileInt(cli.Value("--web-type"), webType) || webType < 0 ||
            static_cast<std::size_t>(webType) >= WebTypeNames().size()) {
            error = "--web-type takes 0 to " + std::to_string(WebTypeNames().size() - 1);
            return false;
        }
        settings.webType = webType;
    }
    if (cli.Has("--hide-password"))
        settings.hidePassword = true;
    if (cli.Has("--no-replace-title"))
        settings.replaceTitle = false;
    return true;
}

std::string JsonList(const std::vector<std::string>& paths) {
    std::string list = "[";
    for (const std::string& path : paths)
        list += (list.size() > 1 ? "," : "") + JsonString(path);
    return list + "]";
}

// The pages read and the headers written.
int Finish(const CliContext& cli, const CHttpGenerator& generator, bool done) {
    if (!done)
        return kExitFailed;
    cli.PrintJson(
        {{"sources", JsonList(cli.files)}, {"destinations", JsonList(generator.Written())}});
    return kExitDone;
}

int RunCommon(CliContext& cli) {
    GenHttpSettings settings;
    std::string error;
    if (!ReadSettings(cli, settings, error))
        return cli.Usage(error);
    settings.pageNum = static_cast<int>(cli.files.size());
    const std::vector<std::string> files = BrowseSourceFiles(cli.prompt, settings.pageNum);
    CHttpGenerator generator;
    return Finish(cli, generator, generator.StartCommonPages(settings, files, cli.prompt));
}

int RunSettings(CliContext& cli) {
    GenHttpSettings settings;
    std::string error;
    if (!ReadSettings(cli, settings, error))
        return cli.Usage(error);
    const std::string file = BrowseSettingsFile(cli.prompt);
    CHttpGenerator generator;
    return Finish(cli, generator, generator.StartSettingsPage(settings, file, cli.prompt));
}

} // namespace

static CommandRegistration common({
    .name = "gen-http common",
    .usage = "--output DIR PAGE.htm...",
    .summary = "Common web pages, in page order, to the web_common headers",
    .files = -1,
    .options = kOptions,
    .run = RunCommon,
});

static CommandRegistration settingsPage({
    .name = "gen-http settings",
    .usage = "--output DIR SETTINGS.htm",
    .summary = "A settings web page to one pair of headers per section",
    .files = 1,
    .options = kOptions,
    .run = RunSettings,
});
