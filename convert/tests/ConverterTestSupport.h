// Helpers of the converter tests: file contents, byte texts and gcc as the oracle of the
// generated headers.
#pragma once

#include "testsupport/GccOracle.h"

#include <string>
#include <string_view>
#include <vector>

std::string FileText(const std::string& path);
std::string Bytes(std::initializer_list<int> values);
// Lower-case two-digit hex of every byte, without separators.
std::string HexOf(const std::string& bytes);

// A build tree under root (a folder prefix ending with "/") with its "data/ivr/pt_m/" prompt
// files, 960 samples of a tone each (two pairs of G.723.1 frames), and its empty
// "inc/ivr/pt/" header folder.
void WriteIvrTree(const std::string& root);
std::string IvrPromptPath(const std::string& root, std::string_view name);
std::string IvrHeaderPath(const std::string& root, std::string_view name);

// A C program made of declarations (which include the header under test) and a main that
// prints the bytes of array as lower-case hex, then " " and the value of size.
std::string ArrayPrinter(const std::string& declarations, const std::string& array,
                         const std::string& size);
