// Example command lines of vortool-cli, shown by "help COMMAND" and in the manual page.
#pragma once

#include <span>
#include <string_view>

struct CommandExample {
    const char* command; // the registered name it runs
    const char* line;    // the whole command line, as typed
    const char* comment; // what it does or writes
};

std::span<const CommandExample> CommandExamples();
