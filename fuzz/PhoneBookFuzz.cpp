// Phone book lines, as the lines of a phone book text file, then the book written back.
#include "fuzz/FuzzInput.h"
#include "platform/Prompt.h"
#include "settings/PhoneBook.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    SettingsArea image{};
    PhoneBookLineKind kind = PhoneBookLineKind::None;
    ScriptedPrompt prompt;
    for (std::string_view line : FuzzLines(input.RestText()))
        if (!ReadPhoneBookLine(image, line, kind, prompt))
            break; // the load ends at a rejected line
    WritePhoneBookText(image);
    return 0;
}
