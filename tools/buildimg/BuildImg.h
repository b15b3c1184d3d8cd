// buildimg: assembles the flash images of one phone model in the root of a firmware build
// tree and names them after the model, protocol, language, variant and firmware version.
#pragma once

#include <span>
#include <string>
#include <string_view>

class IPrompt;
struct FlashLayout;

// The version stamp of the build tree whose root is folder (a prefix ending with the path
// separator): the values of the version defines after the marker line of "inc\version.h",
// in file order; "Unknown" when the header cannot be opened.
std::string ReadVersionStamp(const std::string& folder);

// The models buildimg knows, space-separated.
std::string ModelList();
// The flash layout of a model, compared in lower case; nullptr for a model outside the table.
const FlashLayout* LayoutForModel(std::string_view model);

// model_protocol_language_[variant_]stamp; the variant "Unknown" (exactly) means none.
std::string ImageName(std::string_view model, std::string_view protocol, std::string_view language,
                      std::string_view variant, std::string_view stamp);

// True when name can stand as a file name in the build folder: it holds no path separator
// (neither '/' nor the backslash of the tree's first platform) and no colon, which there
// names a drive ("C:x.bin" is x.bin in drive C's current folder) or a hidden data stream
// of another file ("a:b.bin").
bool IsPlainImageName(std::string_view name);

// One run over the command-line arguments (without the program name) in folder; returns the
// exit status: 0, also when nothing was built (an unknown model is told in one line), and 1 when a
// page file was damaged, an image could not be written, or the image name would hold a path
// separator (a message names the arguments or inc/version.h, whichever put it there; nothing is
// written).
int RunBuildImg(std::span<const std::string> args, const std::string& folder, IPrompt& prompt);
