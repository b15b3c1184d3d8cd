/*
 * Patches a text field into an image held in memory: checks the logo, loads the file, derives the
 * field offsets from its size, overwrites them and hands the whole image back to the file. Every
 * check comes before the first byte is changed.
 */
#include "convert/LogoModifier.h"

#include "convert/ConverterFiles.h"
#include "platform/Prompt.h"
#include "platform/TextFile.h"

#include <algorithm>
#include <unistd.h>

namespace {

constexpr std::size_t kFullImageUnit = 524288;
constexpr std::size_t kLogoInPage = 0xBF10;
constexpr std::size_t kPageSize = 65536;

bool Fail(IPrompt& prompt, const char* message) {
    prompt.MessageBox(message, MB_OK);
    return false;
}

} // namespace

std::vector<std::size_t> LogoOffsets(std::size_t imageSize) {
    if (imageSize % kFullImageUnit == 0)
        return {kLogoInPage, kPageSize + kLogoInPage, 3 * kPageSize + kLogoInPage};
    return {kLogoInPage, 2 * kPageSize + kLogoInPage};
}

bool ModifyLogo(const std::string& imagePath, std::string_view logo, IPrompt& prompt) {
    if (logo.empty())
        return Fail(prompt, "Please input log name");
    if (logo.size() > kLogoFieldSize)
        return Fail(prompt, "Log name error");
    std::string image;
    if (access(imagePath.c_str(), R_OK | W_OK) != 0 || !ReadWholeFile(imagePath, image))
        return Fail(prompt, kCannotOpenSource);

    BusyCursor busy(prompt);
    const std::vector<std::size_t> offsets = LogoOffsets(image.size());
    // The offsets ascend, so the last one covers them all: 2 * 65536 + 48912 + 15 = 179999 bytes
    // are needed. An empty file counts as a full image (0 % 524288 is 0) and ends here.
    if (offsets.back() + kLogoFieldSize > image.size())
        return Fail(prompt, "Image too small for the logo");
    std::string field(kLogoFieldSize, '\0');
    std::ranges::copy(logo, field.begin());
    for (std::size_t offset : offsets)
        std::ranges::copy(field, image.begin() + static_cast<std::ptrdiff_t>(offset));
    return WriteDestinationFile(imagePath, image, prompt);
}
