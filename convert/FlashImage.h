// Flash images of the phone: whole 64 KiB pages back to back in flash order, each page
// loaded from its hex file of the firmware build tree over erased flash (0xFF).
#pragma once

#include "convert/HexFile.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class IPrompt;

// One of the four flash layouts, named by its tag ("004T", "F040", "1MFlash", "2MFlash").
// The full image holds flash pages 0 to fullPages - 1; the base image pages 1 to lastBasePage.
struct FlashLayout {
    std::string_view tag;
    int column; // the layout's column of the page table
    int fullPages;
    int lastBasePage;
    std::string_view extraFullNeed; // a page file the full image needs besides page 0, or empty

    // Relative page file of a flash page, with backslashes ("main\page4.hex").
    std::string_view PageFile(int page) const;
    std::vector<std::string_view> FullImageNeeds() const;
};

std::span<const FlashLayout> FlashLayouts();
// The layout with this tag, or nullptr.
const FlashLayout* FindFlashLayout(std::string_view tag);

// How building went, for callers that report a status. Every problem has been shown.
struct ImageOutcome {
    std::vector<std::string> written; // images written completely
    int missingPages = 0;             // page files that could not be opened: blank pages
    int damagedPages = 0;             // page files with a damaged record: blank pages
    bool writeFailed = false;         // an image could not be created or written completely

    bool Failed() const { return writeFailed || damagedPages > 0; }
    ImageOutcome& operator+=(const ImageOutcome& other);
};

// The pages read during one build, by path, so that a page file named several times is parsed
// once: "2MFlash" names the settings page sixteen times, and its two images share fifteen
// pages. Only pages read without fault are kept; a file that is missing or damaged is tried
// again, with its message, wherever it stands. Holds at most one page per distinct file.
class CPageCache {
public:
    // The page of the hex file at path over erased flash, as LoadHexPage leaves it.
    HexLoadStatus Load(const std::string& path, FlashPage page, IPrompt& prompt);

private:
    std::unordered_map<std::string, std::vector<std::uint8_t>> m_pages;
};

// Writes one image from an ordered list of page hex files (full paths), page by page. A page
// file that cannot be opened or is damaged becomes a blank page. The image replaces an old
// file of that name only when it is complete.
ImageOutcome WritePageImage(const std::string& outputPath, std::span<const std::string> pagePaths,
                            IPrompt& prompt);
// The same, with the pages of the files read before in cache.
ImageOutcome WritePageImage(const std::string& outputPath, std::span<const std::string> pagePaths,
                            IPrompt& prompt, CPageCache& cache);

// Writes outputFolder + name + ".bin" (the base image) and, when the full image's page files
// are present, outputFolder + name + "_all.bin". Page files are taken below buildFolder. Both
// folders are prefixes that end with the path separator (or are empty).
ImageOutcome BuildFlashImages(const FlashLayout& layout, std::string_view name,
                              const std::string& outputFolder, const std::string& buildFolder,
                              IPrompt& prompt);
