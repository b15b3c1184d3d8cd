// The phone's own markup for each recognised form field: an input, check box or selection
// list whose value is a run of placeholder bytes the phone's web server overwrites.
#pragma once

#include "web/HttpInfo.h"
#include "web/HttpPageStyle.h"

#include <span>
#include <string>
#include <string_view>

// The replacement text of one recognised element that starts at startOffset of the output
// page; appends a record for every placeholder in it, in text order. Fields without a
// template give the empty text, so their elements vanish from the page.
std::string BuildElement(int field, std::size_t startOffset, const HttpPageStyle& style,
                         int phoneBookIndex, HttpInfoTable& info);

// Appends the options of a selection list to text (which ends with "<OPTION value=0 ") and a
// record for every option after the first; the caller has added the first.
void BuildOptions(int field, std::string& text, std::size_t startOffset,
                  std::span<const std::string_view> options, HttpInfoTable& info);
