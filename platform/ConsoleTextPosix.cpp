#include "platform/ConsoleText.h"

std::vector<std::string> ProgramArguments(int argc, char** argv) {
    return std::vector<std::string>(argv + 1, argv + argc);
}

std::string ConsoleText(std::string_view text) {
    return std::string(text);
}
