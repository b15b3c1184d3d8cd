// The filter of vx_check: keeps of a BL51 linker listing only what a developer must look at.
#pragma once

#include <string>
#include <string_view>

// Builds the check file's text from the listing's lines (line ends already removed), one line
// at a time, so that a listing of any size passes through in constant memory: "Check result:",
// the linker's command line, every "***" block with its one or two detail lines, the "Program
// Size:" line, then "Check end". Lines end with "\n" here; the writer decides how a line end
// is stored.
class CListingFilter {
public:
    // Appends the head of the check file to out, which then collects every line kept; the
    // caller may write out and empty it between lines.
    explicit CListingFilter(std::string& out);

    void Line(std::string_view line);
    // Appends the tail of the check file; no line follows.
    void Finish();

private:
    std::string& m_out;
    // Detail lines the current "***" block may still take: the lines after a "***" line are
    // taken as they are, never examined themselves, and the first empty one ends the block.
    int m_details = 0;
};
