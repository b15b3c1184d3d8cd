/*
 * Builds flash images by joining 64 KiB pages, each parsed from a hex file over a 0xFF fill. A
 * layout picks one column of the page table; PagePaths turns a range of its pages into full paths,
 * and WritePageImage loads and writes them in that order. BuildFlashImages makes the base image
 * first and then, if the required page files exist, the full one, with one CPageCache shared by
 * both. Missing or damaged files do not stop a build but are counted in ImageOutcome, whereas a
 * write failure ends it.
 */
#include "convert/FlashImage.h"

#include "convert/HexFile.h"
#include "platform/NativePath.h"
#include "platform/Prompt.h"
#include "platform/TextFile.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

namespace {

// Page files by flash page, one column per layout: "004T", "F040", "1MFlash", "2MFlash".
// Note the two page-7 files: "page7\page7.hex" in its own folder for "F040" and as the last
// page of "2MFlash", "main\page7.hex" as page 7 of the two large layouts.
constexpr std::string_view kSettings = "settings\\settings.hex";
// The row is the flash page and the column is FlashLayout::column, so the order of both matters.
// An empty entry means the layout has no such page; these begin exactly at its fullPages, for
// example at row 8 for "004T" and row 16 for "1MFlash".
constexpr std::array<std::array<std::string_view, 4>, 32> kPageTable = {{
    {"page0\\page0.hex", "page0\\page0.hex", "page0\\page0.hex", "page0\\page0.hex"},
    {"loaddata\\loaddata.hex", "loaddata\\loaddata.hex", "loaddata\\loaddata.hex",
     "loaddata\\loaddata.hex"},
    {"g723\\g723.hex", "g723\\g723.hex", "g723\\g723.hex", "g723\\g723.hex"},
    {"ilbc\\ilbc.hex", "ilbc\\ilbc.hex", "ilbc\\ilbc.hex", "ilbc\\ilbc.hex"},
    {"main\\page4.hex", "main\\page4.hex", "main\\page4.hex", "main\\page4.hex"},
    {"main\\page5.hex", "main\\page5.hex", "main\\page5.hex", "main\\page5.hex"},
    {"g729\\g729.hex", "g729\\g729.hex", "g729\\g729.hex", "g729\\g729.hex"},
    {kSettings, "page7\\page7.hex", "main\\page7.hex", "main\\page7.hex"},
    {"", "", "main\\page8.hex", "main\\page8.hex"},
    {"", "", "autotest\\autotest.hex", "autotest\\autotest.hex"},
    {"", "", kSettings, kSettings},
    {"", "", "userring\\userring.hex", "userring\\userring.hex"},
    {"", "", "page12\\page12.hex", "page12\\page12.hex"},
    {"", "", "autoprov\\autoprov.hex", "autoprov\\autoprov.hex"},
    {"", "", "page14\\page14.hex", "page14\\page14.hex"},
    {"", "", kSettings, kSettings},
    {"", "", "", kSettings}, // 16 to 29: the settings page fourteen times
    {"", "", "", kSettings},
    {"", "", "", kSettings},
    {"", "", "", kSettings},
    {"", "", "", kSettings},
    {"", "", "", kSettings},
    {"", "", "", kSettings},
    {"", "", "", kSettings},
    {"", "", "", kSettings},
    {"", "", "", kSettings},
    {"", "", "", kSettings},
    {"", "", "", kSettings},
    {"", "", "", kSettings},
    {"", "", "", kSettings},
    {"", "", "", "userring\\userring.hex"},
    {"", "", "", "page7\\page7.hex"},
}};

// Fields are tag, column, fullPages, lastBasePage and extraFullNeed. fullPages must match the
// filled rows of the column: 32 pages of 65536 bytes make 2097152 bytes for "2MFlash". The base
// image of "F040" stops at page 6, so its page 7 file is needed only by the full image.
constexpr std::array<FlashLayout, 4> kLayouts = {{
    {"004T", 0, 8, 7, ""},
    {"F040", 1, 8, 6, "page7\\page7.hex"},
    {"1MFlash", 2, 16, 15, ""},
    {"2MFlash", 3, 32, 15, ""},
}};

// Both ends of the range are included: 1 to 7 gives seven paths. Only the table's backslash path
// goes through NativePath; buildFolder is prefixed unchanged and must already end with a separator
// unless it is empty.
std::vector<std::string> PagePaths(const FlashLayout& layout, const std::string& buildFolder,
                                   int first, int last) {
    std::vector<std::string> paths;
    for (int page = first; page <= last; ++page)
        paths.push_back(buildFolder + NativePath(layout.PageFile(page)));
    return paths;
}

void ReportWriteFailure(IPrompt& prompt, const char* what, const std::string& path, int error) {
    std::string text = std::string(what) + " image file " + path;
    // Zero means no system error was recorded, so the message ends with the path.
    if (error != 0)
        text += ": " + std::string(std::strerror(error));
    prompt.MessageBox(text, MB_OK | MB_ICONERROR);
}

} // namespace

std::string_view FlashLayout::PageFile(int page) const {
    // at() throws std::out_of_range for a page outside 0 to 31; a negative page becomes a huge
    // index and throws too.
    return kPageTable.at(static_cast<std::size_t>(page)).at(static_cast<std::size_t>(column));
}

std::vector<std::string_view> FlashLayout::FullImageNeeds() const {
    std::vector<std::string_view> needs{PageFile(0)};
    if (!extraFullNeed.empty())
        needs.push_back(extraFullNeed);
    return needs;
}

std::span<const FlashLayout> FlashLayouts() {
    return kLayouts;
}

const FlashLayout* FindFlashLayout(std::string_view tag) {
    auto found = std::ranges::find(kLayouts, tag, &FlashLayout::tag);
    // The pointer refers to the constant table, so it stays valid for the whole run and must not
    // be freed.
    return found == kLayouts.end() ? nullptr : &*found;
}

ImageOutcome& ImageOutcome::operator+=(const ImageOutcome& other) {
    written.insert(written.end(), other.written.begin(), other.written.end());
    missingPages += other.missingPages;
    damagedPages += other.damagedPages;
    writeFailed = writeFailed || other.writeFailed;
    return *this;
}

HexLoadStatus CPageCache::Load(const std::string& path, FlashPage page, IPrompt& prompt) {
    if (const auto cached = m_pages.find(path); cached != m_pages.end()) {
        std::ranges::copy(cached->second, page.begin());
        return HexLoadStatus::Loaded;
    }
    // The caller reuses one buffer for successive pages, and LoadHexPage writes only the bytes its
    // records cover. Without this fill, gaps would keep data of the previous page.
    std::ranges::fill(page, kErasedFlash);
    HexLoadStatus status;
    LoadHexPage(path, page, prompt, &status);
    // A bad file is not stored, so its next use parses it again and reports it again instead of
    // passing as a good page.
    if (status == HexLoadStatus::Loaded)
        m_pages.emplace(path, std::vector<std::uint8_t>(page.begin(), page.end()));
    return status;
}

ImageOutcome WritePageImage(const std::string& outputPath, std::span<const std::string> pagePaths,
                            IPrompt& prompt) {
    CPageCache cache;
    return WritePageImage(outputPath, pagePaths, prompt, cache);
}

ImageOutcome WritePageImage(const std::string& outputPath, std::span<const std::string> pagePaths,
                            IPrompt& prompt, CPageCache& cache) {
    ImageOutcome outcome;
    std::vector<std::uint8_t> buffer(kFlashPageSize);
    BusyCursor busy(prompt);

    AtomicFileWriter output;
    // Cleared before each file step so that ReportWriteFailure cannot show an error left by an
    // earlier, unrelated call.
    errno = 0;
    if (!output.Open(outputPath)) {
        outcome.writeFailed = true;
        ReportWriteFailure(prompt, "can not create", outputPath, errno);
        return outcome;
    }
    for (const std::string& path : pagePaths) {
        const HexLoadStatus status =
            cache.Load(path, FlashPage(buffer.data(), kFlashPageSize), prompt);
        // The buffer needs no refill here: Load has erased it and a file that cannot be opened
        // writes nothing into it.
        if (status == HexLoadStatus::CannotOpen)
            ++outcome.missingPages;
        if (status == HexLoadStatus::Damaged) {
            ++outcome.damagedPages;
            std::ranges::fill(buffer, kErasedFlash); // nothing of a damaged file goes in
        }
        errno = 0;
        // The page is written whatever its status, since every later page must keep its offset:
        // the third path in the list always starts at byte 131072.
        if (!output.Write(buffer.data(), buffer.size())) {
            outcome.writeFailed = true;
            ReportWriteFailure(prompt, "can not write", outputPath, errno);
            return outcome;
        }
    }
    errno = 0;
    if (!output.Commit()) {
        outcome.writeFailed = true;
        ReportWriteFailure(prompt, "can not write", outputPath, errno);
        return outcome;
    }
    // Listed only after Commit, so written never names a partial image.
    outcome.written.push_back(outputPath);
    return outcome;
}

ImageOutcome BuildFlashImages(const FlashLayout& layout, std::string_view name,
                              const std::string& outputFolder, const std::string& buildFolder,
                              IPrompt& prompt) {
    const std::string stem = outputFolder + std::string(name);
    CPageCache cache;
    ImageOutcome outcome = WritePageImage(
        stem + ".bin", PagePaths(layout, buildFolder, 1, layout.lastBasePage), prompt, cache);
    if (outcome.writeFailed)
        return outcome; // the output folder takes no image: the build cannot go on
    // A missing required file skips the full image without a message or a count; the outcome then
    // describes the base image alone.
    for (std::string_view need : layout.FullImageNeeds())
        if (!FileExists(buildFolder + NativePath(need)))
            return outcome;
    // Page 0 and the pages above lastBasePage are new here; good pages of the base image come from
    // the cache. Bad files count once per use and image: a missing settings file in "2MFlash" adds
    // 2 for the base image and 16 here, so missingPages is 18.
    outcome += WritePageImage(
        stem + "_all.bin", PagePaths(layout, buildFolder, 0, layout.fullPages - 1), prompt, cache);
    return outcome;
}
