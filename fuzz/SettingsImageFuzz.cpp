// Settings images: a settings area as the phone sends it, loaded into the profile, built
// back into an area, and its record written as a settings text file and read back.
#include "fuzz/FuzzInput.h"
#include "platform/Profile.h"
#include "platform/Prompt.h"
#include "settings/SettingsImage.h"
#include "settings/SettingsText.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    SettingsArea area{};
    std::copy_n(data, std::min(size, area.size()), area.begin());
    MemoryProfile profile;
    CSettingsImage image;
    image.LoadSettingsImage(area, profile);
    SettingsArea built{};
    image.BuildSettingsBlock(built, profile);
    const std::string text = WriteSettingsText(std::span(built).first<kSettingsRecordSize>());
    std::array<std::uint8_t, kSettingsRecordSize> record{};
    record[kProtocolOffset] = built[kProtocolOffset];
    ScriptedPrompt prompt;
    for (std::string_view line : FuzzLines(text))
        ReadSettingsLine(record, line, prompt);
    return 0;
}
