#include "tools/vx_check/CheckListing.h"

#include <cstddef>
#include <string_view>

namespace {

bool StartsWith(std::string_view line, std::string_view prefix) {
    return line.substr(0, prefix.size()) == prefix;
}

} // namespace

std::string CheckListing(const std::vector<std::string>& lines) {
    std::string out = "Check result:\n\n";
    // A missing line past the end counts as an empty one, so a block at the end stands alone.
    auto lineAt = [&lines](std::size_t i) -> std::string_view {
        return i < lines.size() ? std::string_view(lines[i]) : std::string_view();
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string_view line = lines[i];
        if (StartsWith(line, "***")) {
            // A warning or error block: its detail lines are taken as they are, never examined
            // themselves; the first empty line ends the block and is used up with it.
            out.append(line).append("\n");
            for (int detail = 0; detail < 2; ++detail) {
                std::string_view next = lineAt(++i);
                if (next.empty())
                    break;
                out.append(next).append("\n");
            }
        } else if (StartsWith(line, "Program Size:")) {
            out.append(line).append("\n\n");
        } else if (line.find("BL51 @linkfile.txt") != std::string_view::npos) {
            out.append(line).append("\n");
        }
    }
    out += "\nCheck end\n";
    return out;
}
