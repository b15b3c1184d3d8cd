/*
 * Turns a placeholder's byte offset in the page into its block, its place there and its spill.
 */
#include "web/HttpInfo.h"

HttpInfo MakeHttpInfo(int field, std::size_t offset, int length) {
    const int inBlock = static_cast<int>(offset % kHttpBlockSize);
    // Offset 250 and length 10 give 250 + 10 - 256 = 4.
    const int spill = inBlock + length - static_cast<int>(kHttpBlockSize);
    return {field, static_cast<int>(offset / kHttpBlockSize), length, inBlock,
            spill > 0 ? spill : 0};
}

void AddPlaceholder(HttpInfoTable& info, int field, std::size_t offset, int length) {
    info.push_back(MakeHttpInfo(field, offset, length));
}
