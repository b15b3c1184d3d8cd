// Hex records and pages: the reader of the firmware's 8051 hex files and the converters that
// take them (a page to a C header, pages to one binary).
#include "convert/HeaderConverters.h"
#include "convert/HexFile.h"
#include "convert/HexToBinary.h"
#include "fuzz/FuzzFiles.h"
#include "platform/Prompt.h"

#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string hex = FuzzFile("page.hex", data, size);
    ScriptedPrompt prompt;
    std::vector<std::uint8_t> page(kFlashPageSize, kErasedFlash);
    const int end = LoadHexPage(hex, FlashPage(page.data(), kFlashPageSize), prompt);
    if (end < 0 || end > static_cast<int>(kFlashPageSize))
        std::abort(); // the data's end lies inside the page
    HexToHeader(FuzzPath("page.h"), hex, prompt);
    const std::string sources[] = {hex};
    HexToBinary(FuzzPath("pages.bin"), sources, prompt);
    return 0;
}
