// Converters between the DSP's data files (one "0x" and four hex digits a line, 16-bit words)
// and C initialisers or plain binaries. Each shows its failures and returns true when it
// wrote its destination; an old destination stays as it was otherwise.
#pragma once

#include <string>

class IPrompt;

// Every line as the C initialiser "0x" + line + ",".
bool AdspDataToHeader(const std::string& destination, const std::string& source, IPrompt& prompt);

// Every "0x" + four hex digits line as one 16-bit word, low byte first. Empty lines are
// passed over; any other line is named in a message and nothing is written, since the words
// after it would land at wrong offsets.
bool AdspDataToBinary(const std::string& destination, const std::string& source, IPrompt& prompt);

// Every 16-bit word of the source (low byte first) as a line of the DSP's 24-bit program
// word, sign-extended: 0x2468 as "0x002468", 0xA1B2 as "0xffa1b2". A last odd byte is the
// low byte of a word whose high byte is 0.
bool BinaryToAdsp(const std::string& destination, const std::string& source, IPrompt& prompt);
