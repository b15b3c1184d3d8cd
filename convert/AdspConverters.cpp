#include "convert/AdspConverters.h"

#include "convert/ConverterFiles.h"
#include "platform/DestinationCheck.h"
#include "platform/Prompt.h"
#include "platform/TextFile.h"

#include <cctype>
#include <vector>

namespace {

// A message names at most this many bad lines; more would not fit a message box.
constexpr std::size_t kBadLinesShown = 10;

// The length must be exactly 6 and the prefix a lower-case "0x"; the digits may be of either case.
// "0x1A2f" passes, "0X1A2F" and "0x1A2" do not. The cast is needed because isxdigit is undefined
// for negative char values.
bool IsDataWordLine(const std::string& line) {
    if (line.size() != 6 || !line.starts_with("0x"))
        return false;
    for (std::size_t i = 2; i < line.size(); ++i)
        if (!std::isxdigit(static_cast<unsigned char>(line[i])))
            return false;
    return true;
}

// Needs two hex digits at this position, since stoi throws when it finds none; IsDataWordLine has
// checked them before the call.
int HexByte(const std::string& text, std::size_t at) {
    return std::stoi(text.substr(at, 2), nullptr, 16);
}

// bad holds the lines to list and count is the number of all bad lines: with 13 bad lines, 10 are
// listed and "and 3 more lines" follows.
std::string BadLinesMessage(const std::string& source, const std::vector<std::string>& bad,
                            std::size_t count) {
    std::string text = "Not a data word (0x and four hex digits) in " + source + ":";
    for (const std::string& line : bad)
        text += "\n" + line;
    if (count > bad.size())
        text += "\nand " + std::to_string(count - bad.size()) + " more lines";
    return text;
}

} // namespace

bool AdspDataToHeader(const std::string& destination, const std::string& source, IPrompt& prompt) {
    if (!DestinationIsNotSource(destination, source, prompt))
        return false;
    BusyCursor busy(prompt);
    TextReader reader;
    if (!reader.Open(source)) {
        prompt.MessageBoxAbout({.file = source}, kCannotOpenSource, MB_OK);
        return false;
    }
    CDestinationFile out(prompt);
    if (!out.Open(destination))
        return false;
    std::string text;
    bool written = true;
    for (std::string_view line; written && reader.ReadLine(line);) {
        if (reader.LineTooLong()) {
            prompt.MessageBox(LongLineMessage(source, reader.LineNumber()), MB_OK);
            continue;
        }
        text.append("0x").append(line).append(",\r\n");
        if (text.size() >= kSourcePiece) {
            written = out.Write(text);
            text.clear();
        }
    }
    out.Write(text);
    return out.Commit();
}

bool AdspDataToBinary(const std::string& destination, const std::string& source, IPrompt& prompt) {
    if (!DestinationIsNotSource(destination, source, prompt))
        return false;
    BusyCursor busy(prompt);
    TextReader reader;
    if (!reader.Open(source)) {
        prompt.MessageBoxAbout({.file = source}, kCannotOpenSource, MB_OK);
        return false;
    }
    // Written as it comes, and dropped when a line cannot be read.
    CDestinationFile out(prompt);
    if (!out.Open(destination))
        return false;
    std::string words, line;
    std::vector<std::string> bad;
    std::size_t badCount = 0;
    bool written = true;
    for (int number = 1; written && reader.ReadLine(line); ++number) {
        if (line.empty() && !reader.LineTooLong())
            continue;
        if (!IsDataWordLine(line)) {
            if (bad.size() < kBadLinesShown)
                bad.push_back("line " + std::to_string(number) + ": " +
                              (reader.LineTooLong() ? "longer than 1 MiB" : line));
            ++badCount;
            continue;
        }
        words.push_back(static_cast<char>(HexByte(line, 4)));
        words.push_back(static_cast<char>(HexByte(line, 2)));
        if (words.size() >= kSourcePiece) {
            written = out.Write(words);
            words.clear();
        }
    }
    if (badCount > 0) {
        prompt.MessageBox(BadLinesMessage(source, bad, badCount), MB_OK | MB_ICONERROR);
        return false;
    }
    out.Write(words);
    return out.Commit();
}

bool BinaryToAdsp(const std::string& destination, const std::string& source, IPrompt& prompt) {
    if (!DestinationIsNotSource(destination, source, prompt))
        return false;
    BusyCursor busy(prompt);
    CSourceFile file;
    if (!file.Open(source, prompt))
        return false;
    CDestinationFile out(prompt);
    if (!out.Open(destination))
        return false;
    // Whole pieces hold whole words: only the last one can end with a lone byte.
    std::vector<char> piece(kSourcePiece);
    std::string text;
    for (std::size_t got = piece.size(); got == piece.size();) {
        if (!file.Read(piece, got))
            return false;
        text.clear();
        for (std::size_t k = 0; k < got; k += 2) {
            const auto low = static_cast<unsigned char>(piece[k]);
            const auto high = k + 1 < got ? static_cast<unsigned char>(piece[k + 1]) : 0;
            text += high <= 0x7F ? "0x00" : "0xff";
            AppendHexByte(text, high);
            AppendHexByte(text, low);
            text += "\r\n";
        }
        if (!out.Write(text))
            break; // Commit reports it
    }
    return out.Commit();
}
