#include "cli/Command.h"

#include <cstdio>

namespace {

std::vector<Command>& Registry() {
    static std::vector<Command> commands;
    return commands;
}

} // namespace

CommandRegistration::CommandRegistration(Command command) {
    Registry().push_back(std::move(command));
}

const std::vector<Command>& RegisteredCommands() {
    return Registry();
}

bool CliContext::Has(std::string_view option) const {
    for (const auto& [name, value] : options)
        if (name == option)
            return true;
    return false;
}

std::string CliContext::Value(std::string_view option, std::string_view fallback) const {
    for (const auto& [name, value] : options)
        if (name == option)
            return value;
    return std::string(fallback);
}

std::string JsonString(std::string_view text) {
    std::string out = "\"";
    for (unsigned char c : text) {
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

void CliContext::PrintJson(const std::vector<std::pair<std::string, std::string>>& fields) const {
    if (!json)
        return;
    std::string line = "{\"command\":" + JsonString(command);
    for (const auto& [key, value] : fields)
        line += "," + JsonString(key) + ":" + value;
    std::printf("%s}\n", line.c_str());
}
