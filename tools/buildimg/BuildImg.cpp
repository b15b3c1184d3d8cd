#include "tools/buildimg/BuildImg.h"

#include "convert/FlashImage.h"
#include "platform/NativePath.h"
#include "platform/Prompt.h"
#include "platform/TextFile.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace {

struct ModelLayout {
    std::string_view model;
    std::string_view layout;
};

// Models are written in lower case here because LayoutForModel lowers its argument but not the
// table; a capital in a key would never match.
constexpr ModelLayout kModels[] = {
    {"re350r", "2MFlash"},  {"ve350r", "2MFlash"},  {"model01", "2MFlash"}, {"model02", "2MFlash"},
    {"model03", "2MFlash"}, {"model04", "2MFlash"},

    {"va350d", "1MFlash"},  {"ve350v", "1MFlash"},  {"re350d", "1MFlash"},  {"model05", "1MFlash"},
    {"model06", "1MFlash"}, {"model07", "1MFlash"}, {"model08", "1MFlash"}, {"model09", "1MFlash"},
    {"model10", "1MFlash"}, {"model11", "1MFlash"}, {"model12", "1MFlash"}, {"model13", "1MFlash"},
    {"model14", "1MFlash"}, {"model15", "1MFlash"}, {"model16", "1MFlash"}, {"model17", "1MFlash"},
    {"model18", "1MFlash"},

    {"da350z", "004T"},     {"ru350ru", "004T"},    {"model19", "004T"},    {"model20", "004T"},
    {"model21", "004T"},    {"model22", "004T"},    {"model23", "004T"},

    {"model24", "F040"},    {"model25", "F040"},
};

// The defines whose values make the stamp, compared over the whole name, in this order.
constexpr std::array<std::string_view, 6> kVersionNames = {"SOFT_VER_HIGH",  "SOFT_VER_LOW",
                                                           "SOFT_VER_BUILD", "ENG_BUILD_HIGH",
                                                           "ENG_BUILD_MID",  "ENG_BUILD_LOW"};

constexpr std::string_view kMarker = "/*########";
constexpr std::string_view kDefine = "#define";
constexpr std::string_view kNoVariant = "Unknown";

std::string_view WithoutLeadingBlanks(std::string_view text) {
    const std::size_t start = text.find_first_not_of(" \t");
    // Text of nothing but blanks has to be caught, as substr throws when given npos.
    return start == std::string_view::npos ? std::string_view{} : text.substr(start);
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    // tolower is undefined for negative values, which a plain char can hold, hence the cast to
    // unsigned char.
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

} // namespace

// Joins the values in the order of the header's lines: SOFT_VER_HIGH 1 followed by SOFT_VER_LOW 02
// gives "102". Whatever follows the value on its line is kept too. A header without the marker
// gives an empty stamp, one that cannot be opened "Unknown".
std::string ReadVersionStamp(const std::string& folder) {
    TextReader header;
    if (!header.Open(folder + NativePath("inc\\version.h")))
        return "Unknown";
    std::string stamp;
    bool counting = false;
    for (std::string line; header.ReadLine(line);) {
        // Defines above the first marker line do not count; once seen, the marker holds to the end
        // of the file.
        if (line.starts_with(kMarker))
            counting = true;
        if (!counting || !line.starts_with(kDefine))
            continue;
        const std::string_view body =
            WithoutLeadingBlanks(std::string_view(line).substr(kDefine.size()));
        for (std::string_view name : kVersionNames) {
            if (body.starts_with(name)) {
                stamp += WithoutLeadingBlanks(body.substr(name.size()));
                break;
            }
        }
    }
    return stamp;
}

std::string ModelList() {
    std::string list;
    for (const ModelLayout& model : kModels)
        list += (list.empty() ? "" : " ") + std::string(model.model);
    return list;
}

const FlashLayout* LayoutForModel(std::string_view model) {
    const std::string lower = Lower(model);
    const auto* found = std::ranges::find(kModels, lower, &ModelLayout::model);
    return found == std::end(kModels) ? nullptr : FindFlashLayout(found->layout);
}

// With va350d, sip, cn and stamp 102, the variant "Unknown" gives "va350d_sip_cn_102" and a
// variant "x1" gives "va350d_sip_cn_x1_102".
std::string ImageName(std::string_view model, std::string_view protocol, std::string_view language,
                      std::string_view variant, std::string_view stamp) {
    std::string name =
        std::string(model) + "_" + std::string(protocol) + "_" + std::string(language) + "_";
    if (variant != kNoVariant)
        name += std::string(variant) + "_";
    return name + std::string(stamp);
}

bool IsPlainImageName(std::string_view name) {
    return name.find_first_of("/\\:") == std::string_view::npos;
}

int RunBuildImg(std::span<const std::string> args, const std::string& folder, IPrompt& prompt) {
    std::array<std::string, 4> values = {"va350d", "sip", "cn", std::string(kNoVariant)};
    std::copy_n(args.begin(), std::min(args.size(), values.size()), values.begin());
    const auto& [model, protocol, language, variant] = values;

    const FlashLayout* layout = LayoutForModel(model);
    if (!layout) {
        prompt.MessageBox("unknown model " + model +
                          ": nothing is built (buildimg --help lists the models)");
        return 0;
    }
    // A value with a trailing comment ("1 /* major */") or a path in it must not make the
    // images land outside the build folder.
    const std::string stamp = ReadVersionStamp(folder);
    if (!IsPlainImageName(stamp)) {
        prompt.MessageBox("The version in " + NativePath("inc\\version.h") + " (\"" + stamp +
                          "\") would put a path separator into the image name; nothing is built");
        return 1;
    }
    const std::string name = ImageName(model, protocol, language, variant, stamp);
    if (!IsPlainImageName(name)) {
        prompt.MessageBox("The image name \"" + name +
                          "\" made of the arguments holds a path separator; nothing is built");
        return 1;
    }
    return BuildFlashImages(*layout, name, folder, folder, prompt).Failed() ? 1 : 0;
}
