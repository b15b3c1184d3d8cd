#include "cli/Command.h"

#include "cli/CommonOptions.h"

#include <algorithm>

#include <cstdio>

namespace {

std::vector<Command>& Registry() {
    // Created on first use, so static registrations in other files can run in whatever order the
    // program initializes them.
    static std::vector<Command> commands;
    return commands;
}

} // namespace

// Kept in name order, so that help, the manual page and the completion list the commands
// the same way whatever order the files register them in.
CommandRegistration::CommandRegistration(Command command) {
    std::vector<Command>& registry = Registry();
    const auto at =
        std::upper_bound(registry.begin(), registry.end(), command,
                         [](const Command& a, const Command& b) { return a.name < b.name; });
    registry.insert(at, std::move(command));
}

const std::vector<Command>& RegisteredCommands() {
    return Registry();
}

std::vector<DeclaredOption> DeclaredOptions(const Command& command) {
    std::vector<DeclaredOption> declared;
    for (const CommandOption& option : command.options)
        declared.push_back(
            {option.name, option.takesValue ? "VALUE" : "", option.help, option.choices, false});
    for (const CommonOption& option : CommonOptions())
        if (option.group == 0 || (option.group & command.uses))
            declared.push_back({option.name, option.value ? option.value : "", option.help,
                                option.Choices(), true});
    return declared;
}

std::optional<DeclaredOption> FindDeclaredOption(const Command& command, std::string_view name) {
    for (DeclaredOption& option : DeclaredOptions(command))
        if (option.name == name)
            return std::move(option);
    return std::nullopt;
}

// Tells a flag that was given from an absent one, which Value cannot do with its default fallback:
// both yield "".
bool CliContext::Has(std::string_view option) const {
    for (const auto& [name, value] : options)
        if (name == option)
            return true;
    return false;
}

bool CliContext::HasCommon(std::string_view option) const {
    for (const auto& [name, value] : common)
        if (name == option)
            return true;
    return false;
}

std::string CliContext::Value(std::string_view option, std::string_view fallback) const {
    // The first match wins when an option is repeated.
    for (const auto& [name, value] : options)
        if (name == option)
            return value;
    return std::string(fallback);
}

std::string JsonString(std::string_view text) {
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // DEL and the C1 controls (U+0080 to U+009F) are valid in JSON, but a terminal that
        // shows the output would obey them.
        const bool c1 = c == 0xC2 && i + 1 < text.size() &&
                        static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                        static_cast<unsigned char>(text[i + 1]) <= 0x9F;
        if (c == 0x7F || c1) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x",
                          c1 ? static_cast<unsigned char>(text[++i]) : c);
            out += escape;
            continue;
        }
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\u%04x", c);
                out += escape;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out + "\"";
}

void CliContext::PrintTransferSummary(bool wrote, std::size_t bytes, std::string_view peer,
                                      double elapsed) const {
    if (progress.Mode() == ProgressMode::None)
        return;
    const double seconds = progress.TransferSeconds() > 0 ? progress.TransferSeconds() : elapsed;
    std::fprintf(stderr, "%s\n",
                 TransferSummary(wrote, static_cast<long long>(bytes), peer, seconds).c_str());
}

int CliContext::Usage(const std::string& message) {
    std::fprintf(stderr, "vortool-cli: %s (see vortool-cli help %s)\n", message.c_str(),
                 command.c_str());
    usageError = message;
    return kExitUsage;
}

void CliContext::PrintJson(const std::vector<std::pair<std::string, std::string>>& fields,
                           bool ok) const {
    if (!json)
        return;
    std::string line = "{\"command\":" + JsonString(command) + ",\"ok\":" + (ok ? "true" : "false");
    if (!ok) {
        line += ",\"message\":" +
                JsonString(prompt.LastMessage().empty() ? "failed" : prompt.LastMessage());
        failurePrinted = true;
    }
    for (const auto& [key, value] : fields)
        line += "," + JsonString(key) + ":" + value;
    std::printf("%s}\n", line.c_str());
}
