#include "link/commands/FlashPage.h"

#include "platform/Prompt.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace {

// Each chip keeps its small boot sectors in one page, which spans them all.
struct BootPage {
    int flashType;
    int page;
    int sectors;
};
constexpr BootPage kBootPages[] = {
    {0, 0, 4},  // "AM29LV008B", bottom boot
    {1, 3, 4},  // "AM29LV002T", top boot
    {3, 7, 4},  // "AM29LV004T"
    {4, 15, 4}, // "AM29LV008T"
};

struct RecordPlace {
    int flashType;
    int page;
    std::size_t offset;
};
constexpr RecordPlace kRecordPlaces[] = {
    {0, 0, 0x4000}, {1, 3, 0xC000}, {2, 7, 0x0200}, {3, 7, 0xA000}, {4, 15, 0xA000},
};

std::string LowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

} // namespace

SectorRange FlashSectorRange(int flashType, int flashPage) {
    for (const BootPage& boot : kBootPages)
        if (boot.flashType == flashType && boot.page == flashPage)
            return {flashPage, flashPage + boot.sectors};
    // The bottom-boot chip's boot page takes sectors 0 to 3, so its other pages move up.
    const int first = flashType == kBottomBootType ? flashPage + 3 : flashPage;
    return {first, first + 1};
}

std::optional<std::size_t> SettingsRecordOffset(int flashType, int flashPage) {
    for (const RecordPlace& place : kRecordPlaces)
        if (place.flashType == flashType && place.page == flashPage)
            return place.offset;
    return std::nullopt;
}

bool ConfirmFlashPage(const std::string& path, int flashType, int flashPage, IPrompt& prompt) {
    const std::string name = LowerCase(std::filesystem::path(path).filename().string());
    bool fits = Contains(name, "page" + std::to_string(flashPage) + ".hex");
    // "AM29LV002T" also takes the files of pages 4 and 5 for its pages 2 and 3.
    if (flashType == 1)
        fits = fits || (flashPage == 2 && Contains(name, "page4")) ||
               (flashPage == 3 && Contains(name, "page5"));
    // The question names the file and the page (where the prompt shows more than its text).
    return fits || prompt.MessageBoxAbout(
                       {.file = path, .detail = "page " + std::to_string(flashPage)},
                       "Are you sure about flash page?", MB_YESNO | MB_ICONQUESTION) == IDYES;
}
