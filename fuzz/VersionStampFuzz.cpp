// The version stamp of a build tree: the input as inc/version.h, and the image name made
// with it.
#include "fuzz/FuzzFiles.h"
#include "platform/NativePath.h"
#include "tools/buildimg/BuildImg.h"

#include <cstdlib>
#include <filesystem>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool folder = std::filesystem::create_directories(FuzzPath("inc"));
    (void)folder;
    FuzzFile(NativePath("inc\\version.h"), data, size);
    const std::string stamp = ReadVersionStamp(FuzzFolder());
    const std::string name = ImageName("va350d", "sip", "cn", "Unknown", stamp);
    if (IsPlainImageName(stamp) != IsPlainImageName(name))
        std::abort(); // the fixed parts hold no separator
    return 0;
}
