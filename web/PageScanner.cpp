/*
 * Walks the page from tag to tag and copies it to the output, swapping recognised elements for
 * placeholder markup. Two positions drive the loop: rest is the text not yet copied, and from is
 * where the next search inside it starts. A skipped tag only moves from, so its bytes go out with
 * the next element or at the end of the page.
 */
#include "web/PageScanner.h"

#include "web/FieldTemplates.h"
#include "web/HttpFieldNames.h"

namespace {

constexpr std::size_t npos = std::string_view::npos;

bool StartsWithAnyCase(std::string_view text, std::string_view lowerPrefix) {
    if (text.size() < lowerPrefix.size())
        return false;
    for (std::size_t i = 0; i < lowerPrefix.size(); ++i) {
        const char c = text[i];
        // Only the page's side is folded, so lowerPrefix has to be lower case already: "<INPUT"
        // matches "<input".
        if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != lowerPrefix[i])
            return false;
    }
    return true;
}

// One past the end of the first closing tag, or npos. Only the all-lower and all-upper
// spellings close an element.
std::size_t ClosingTagEnd(std::string_view text, std::size_t from, std::string_view lower,
                          std::string_view upper) {
    // npos is the largest value, so the smaller result is the one that was found: 40 and npos give
    // 40. Both spellings have the same length, so lower.size() serves for either.
    const std::size_t a = text.find(lower, from), b = text.find(upper, from);
    const std::size_t first = a < b ? a : b;
    return first == npos ? npos : first + lower.size();
}

} // namespace

bool ConvertPage(std::string_view page, const HttpPageStyle& style, std::string& output,
                 HttpInfoTable& info) {
    output.clear();
    std::string_view rest = page;
    std::size_t from = 0;
    for (;;) {
        const std::size_t open = rest.find('<', from), close = rest.find('>', from);
        if (open == npos || close == npos) {
            output += rest;
            return true;
        }
        // Too short for any tag of interest (or a stray ">"): look on after it.
        if (close < open || close - open < 6) {
            from = close + 1;
            continue;
        }
        const std::string_view tag = rest.substr(open, close + 1 - open);
        FieldLookup lookup;
        std::size_t end = close + 1;
        if (StartsWithAnyCase(tag, "<input")) {
            lookup = LookupField(tag);
        } else if (StartsWithAnyCase(tag, "<select")) {
            lookup = LookupField(tag);
            if (lookup.kind != FieldLookup::FormatError)
                end = ClosingTagEnd(rest, from, "</select>", "</SELECT>");
        } else if (style.replaceTitle && StartsWithAnyCase(tag, "<title>")) {
            lookup = {FieldLookup::Recognised, kTitleField};
            end = ClosingTagEnd(rest, from, "</title>", "</TITLE>");
        } else {
            from = close + 1;
            continue;
        }
        if (lookup.kind == FieldLookup::FormatError)
            return false;
        if (end == npos) { // no closing tag: the element stays as it is
            from = close + 1;
            continue;
        }

        // The text before the element goes out first: output.size() is then the element's place in
        // the served page, which its records are based on.
        output += rest.substr(0, open);
        const std::string_view element = rest.substr(open, end - open);
        if (lookup.kind == FieldLookup::Recognised)
            output += BuildElement(lookup.field, output.size(), style, lookup.phoneBookIndex, info);
        else
            output += element;
        rest = rest.substr(end);
        from = 0;
    }
}
