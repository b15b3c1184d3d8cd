// vortool-cli's manual page, made from the same commands, options and examples that
// "vortool-cli help" prints, so that the two always tell the same story. The build writes
// it with "vortool-cli help --man".
#pragma once

#include <string>
#include <string_view>

// The page as man(7) source; defaultsFile is where the installed settings defaults live.
std::string CliManPage(std::string_view version, std::string_view defaultsFile);
