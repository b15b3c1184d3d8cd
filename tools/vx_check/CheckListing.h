// The filter of vx_check: keeps of a BL51 linker listing only what a developer must look at.
#pragma once

#include <string>
#include <vector>

// Builds the check file's text from the listing's lines (line ends already removed):
// "Check result:", the linker's command line, every "***" block with its one or two detail
// lines, the "Program Size:" line, then "Check end". Lines end with "\n" here; the writer
// decides how a line end is stored.
std::string CheckListing(const std::vector<std::string>& lines);
