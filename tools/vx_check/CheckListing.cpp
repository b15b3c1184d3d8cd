/*
 * Offers each line first to the open block, if there is one, and tests it against the kinds worth
 * keeping only when no block is open.
 */
#include "tools/vx_check/CheckListing.h"

namespace {

constexpr int kBlockDetails = 2;

} // namespace

CListingFilter::CListingFilter(std::string& out) : m_out(out) {
    m_out += "Check result:\n\n";
}

void CListingFilter::Line(std::string_view line) {
    if (m_details > 0) {
        // An empty line is used up by the block it ends.
        m_details = line.empty() ? 0 : m_details - 1;
        if (!line.empty())
            m_out.append(line).append("\n");
        return;
    }
    if (line.starts_with("***")) {
        m_out.append(line).append("\n");
        // The "***" line itself is not counted: the next two lines belong to the block, the third
        // is examined again.
        m_details = kBlockDetails;
    } else if (line.starts_with("Program Size:")) {
        m_out.append(line).append("\n\n");
    } else if (line.find("BL51 @linkfile.txt") != std::string_view::npos) {
        m_out.append(line).append("\n");
    }
}

void CListingFilter::Finish() {
    m_out += "\nCheck end\n";
}
