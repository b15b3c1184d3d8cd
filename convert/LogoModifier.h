// The logo of a firmware image: a 15-byte text field (the name, then zero bytes) at offset
// 0xBF10 of flash pages 0, 1 and 3, written in place into an image of the image builder.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class IPrompt;

inline constexpr std::size_t kLogoFieldSize = 15;
inline constexpr const char* kCannotWriteImage = "Can not write the logo into";

// The image offsets of the field: a full image (a multiple of 512 KiB) begins with flash
// page 0, any other image with flash page 1.
std::vector<std::size_t> LogoOffsets(std::size_t imageSize);

// Writes logo (1 to 15 characters) into the image at imagePath. Refuses an empty logo
// ("Please input log name"), a longer one ("Log name error"), a file it cannot read and
// write ("Can not open source file") and an image that ends before a field ("Image too
// small for the logo"), with the image unchanged; the logo is written in place, into the
// file itself (so a link to the image, its other names and its permissions stay). A write
// that fails says "Can not write the logo into PATH". True when the image was changed.
bool ModifyLogo(const std::string& imagePath, std::string_view logo, IPrompt& prompt);
