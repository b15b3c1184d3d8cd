// The bash completion of vortool-cli: its commands (words at a time, so "convert <TAB>" lists
// the converters), each command's options and the common ones, the choices of options such
// as --com, and file names for file arguments and file values. Made from the registered
// commands by "vortool-cli help --bash-completion"; the build installs it where
// bash-completion loads it.
#pragma once

#include <string>

std::string BashCompletionScript();
