#include "convert/LogoModifier.h"

#include "convert/ConverterFiles.h"
#include "platform/Prompt.h"

#include <algorithm>
#include <cstdio>
#include <memory>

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
    // In place: links, other names, permissions and owner of the image stay as they are.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> image(
        imagePath.empty() ? nullptr : std::fopen(imagePath.c_str(), "r+b"), std::fclose);
    if (!image || std::fseek(image.get(), 0, SEEK_END) != 0)
        return Fail(prompt, kCannotOpenSource);
    const long size = std::ftell(image.get());
    if (size < 0)
        return Fail(prompt, kCannotOpenSource);

    BusyCursor busy(prompt);
    const std::vector<std::size_t> offsets = LogoOffsets(static_cast<std::size_t>(size));
    if (offsets.back() + kLogoFieldSize > static_cast<std::size_t>(size))
        return Fail(prompt, "Image too small for the logo");
    std::string field(kLogoFieldSize, '\0');
    std::ranges::copy(logo, field.begin());
    bool written = true;
    for (std::size_t offset : offsets)
        written = written && std::fseek(image.get(), static_cast<long>(offset), SEEK_SET) == 0 &&
                  std::fwrite(field.data(), 1, field.size(), image.get()) == field.size();
    written = std::fclose(image.release()) == 0 && written;
    if (!written) {
        prompt.MessageBoxAbout({.file = imagePath},
                               std::string(kCannotWriteImage) + " " + imagePath, MB_OK);
        return false;
    }
    return true;
}
