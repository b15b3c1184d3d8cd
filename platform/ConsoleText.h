// Text between a console program and its console: the arguments it was started with, held
// as file names are (platform/FileNames.h), and what it prints, in the console's code page.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The arguments after the program name. On Windows they come from the wide command line, so
// that a name reaches its file whatever the code pages of the console and the system are.
std::vector<std::string> ProgramArguments(int argc, char** argv);

// Text held as file names are, in the form the console shows: on Windows converted to the
// console's output code page (text that is no UTF-8, such as bytes read from a file, goes
// out as it is); unchanged elsewhere.
std::string ConsoleText(std::string_view text);
