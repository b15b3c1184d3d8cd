// The placeholder table of one converted page: for every placeholder, which setting it
// shows and where in the page's 256-byte blocks it lies. The phone's web server copies the
// page block by block and writes each setting over its placeholder.
#pragma once

#include <cstddef>
#include <vector>

inline constexpr std::size_t kHttpBlockSize = 256;

// Written to the info header in this member order.
struct HttpInfo {
    int field;
    int block;  // offset / 256
    int length; // bytes
    int offset; // offset % 256
    int spill;  // bytes that fall into the next block
};

// Grows with the page: the header states its size, so a page may hold any number of
// placeholders.
using HttpInfoTable = std::vector<HttpInfo>;

HttpInfo MakeHttpInfo(int field, std::size_t offset, int length);
void AddPlaceholder(HttpInfoTable& info, int field, std::size_t offset, int length);
