// "Hex to bin ...": 8051 hex pages one after the other in a plain binary, one whole 64 KiB
// page of erased flash (0xFF) for every hex file, in the order given.
#pragma once

#include <span>
#include <string>

class IPrompt;

// Writes every page, also the blank page of a hex file that cannot be opened or is damaged
// (each reported by the hex reader). True when the destination was written and every hex
// file was read; an old destination stays as it was when it could not be written.
bool HexToBinary(const std::string& destination, std::span<const std::string> sources,
                 IPrompt& prompt);
