#include "convert/ConvertButtons.h"

#include "convert/AdspConverters.h"
#include "convert/ConverterFiles.h"
#include "convert/FlashImage.h"
#include "convert/HeaderConverters.h"
#include "convert/HexToBinary.h"
#include "convert/IvrBatch.h"
#include "convert/LogoModifier.h"
#include "convert/WaveToPcm.h"
#include "debug/ConvertDebugFile.h"
#include "platform/DestinationCheck.h"
#include "platform/Profile.h"
#include "platform/Prompt.h"
#include "res/ConvertDialogResource.h"
#include "settings/SettingsConverters.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

using Converter = bool (*)(const std::string& destination, const std::string& source,
                           IPrompt& prompt);

constexpr ConverterFiles kAdspDataToHeaderFiles = {
    {true, "ADSP2DATA", "SrcName", "demo.dat", kDataFilesFilter, "*.dat"},
    {false, "ADSP2DATA", "DstName", "demo.h", kHeaderFilesFilter, "*.h"}};
constexpr ConverterFiles kAdspDataToBinaryFiles = {
    {true, "ADSP2BIN", "SrcName", "ADSP.txt", kTextFilesFilter, "*.txt"},
    {false, "ADSP2BIN", "DstName", "demo.dat", kDataFilesFilter, "*.dat"}};
constexpr ConverterFiles kBinaryToAdspFiles = {
    {true, "BIN2ADSP", "SrcName", "adsp.dat", kDataFilesFilter, "*.dat"},
    {false, "BIN2ADSP", "DstName", "adsp.txt", kHeaderFilesFilter, "*.txt"}};
constexpr ConverterFiles kBinaryToHeaderFiles = {
    {true, "Binary2H", "SrcName", "demo.dat", kDataFilesFilter, "*.dat"},
    {false, "Binary2H", "DstName", "demo.h", kHeaderFilesFilter, "*.h"}};
constexpr ConverterFiles kHexToHeaderFiles = {
    {true, "HEX2DATA", "SrcName", "demo.hex", kHexFilesFilter, "*.hex"},
    {false, "HEX2DATA", "DstName", "demo.h", kHeaderFilesFilter, "*.h"},
    true};
constexpr ConverterFiles kWaveToPcmFiles = {
    {true, "WAVE2PCM", "SrcName", "demo.wav", kWaveFilesFilter, "*.wav"},
    {false, "WAVE2PCM", "DstName", "demo.pcm", kPcmFilesFilter, "*.pcm"},
    true};

constexpr RememberedFile kHexToBinaryDestination = {false,      "HEX2BIN",          "DstName",
                                                    "demo.bin", kBinaryFilesFilter, "*.bin"};
constexpr RememberedFile kHexToBinarySource = {true,       "HEX2BIN",       "SrcName",
                                               "demo.hex", kHexFilesFilter, "*.hex"};
constexpr RememberedFile kDigitMapSource = {true,        "ConvertMap",     "SrcName",
                                            "sdram.dat", kTextFilesFilter, "*.txt"};
constexpr RememberedFile kDigitMapDestination = {false,    "ConvertMap",       "DstName",
                                                 "demo.h", kHeaderFilesFilter, "*.h"};

// A cancelled choice leaves chosen empty, and && then skips the conversion. Converters take the
// destination first and the source second; both are strings, so the compiler would not notice a
// swap.
bool RunTwoFileConverter(const ConverterFiles& files, Converter convert, IProfile& profile,
                         IPrompt& prompt) {
    const std::optional<ChosenFiles> chosen = ChooseConverterFiles(files, profile, prompt);
    return chosen && convert(chosen->destination, chosen->source, prompt);
}

// The function to call is a template argument, so each instance is a plain function that fits the
// pointer in ConvertButton. The session is not used.
template <bool (*Run)(IProfile&, IPrompt&)>
bool ProfileButton(ConvertSession&, IProfile& profile, IPrompt& prompt) {
    return Run(profile, prompt);
}

// The same adapter for functions that take the prompt before the profile.
template <bool (*Run)(IPrompt&, IProfile&)>
bool PromptFirstButton(ConvertSession&, IProfile& profile, IPrompt& prompt) {
    return Run(prompt, profile);
}

// The tag is a template argument too, so it must be the address of a named array; a string literal
// is not allowed there.
template <const char* Tag> bool BuildButton(ConvertSession& session, IProfile&, IPrompt& prompt) {
    return RunBuildImages(session, Tag, prompt);
}

constexpr char k004T[] = "004T";
constexpr char kF040[] = "F040";
constexpr char k1MFlash[] = "1MFlash";
constexpr char k2MFlash[] = "2MFlash";

using namespace convert_ids;

constexpr std::array<ConvertButton, 20> kButtons = {{
    {IDC_HEX_TO_HEADER, ProfileButton<RunHexToHeader>},
    {IDC_ADSP_TO_HEADER, ProfileButton<RunAdspDataToHeader>},
    {IDC_ADSP_TO_BINARY, ProfileButton<RunAdspDataToBinary>},
    {IDC_BINARY_TO_ADSP, ProfileButton<RunBinaryToAdsp>},
    {IDC_BINARY_TO_HEADER, ProfileButton<RunBinaryToHeader>},
    {IDC_WAVE_TO_PCM, ProfileButton<RunWaveToPcm>},
    {IDC_AUDIO_ENCODE,
     [](ConvertSession& session, IProfile& profile, IPrompt& prompt) {
         // The codec options come from the session, the same object that RunBatchIvr hands to the
         // batch, so options set there apply here as well.
         return ChooseAndEncodeAudioFile(prompt, profile, session.audio);
     }},
    {IDC_AUDIO_DECODE,
     [](ConvertSession& session, IProfile& profile, IPrompt& prompt) {
         return ChooseAndDecodeAudioFile(prompt, profile, session.audio);
     }},
    {IDC_HEX_TO_BINARY, ProfileButton<RunHexToBinary>},
    {IDC_CONVERT_DEBUG, PromptFirstButton<ConvertDebugFile>},
    {IDC_DIGITMAP_TO_HEADER, ProfileButton<RunDigitMapToHeader>},
    {IDC_BATCH_IVR, [](ConvertSession& session, IProfile&,
                       IPrompt& prompt) { return RunBatchIvr(session, prompt); }},
    {IDC_SETTINGS_TO_TEXT, PromptFirstButton<ConvertSettingsBinaryToText>},
    {IDC_TEXT_TO_SETTINGS, PromptFirstButton<ConvertSettingsTextToBinary>},
    {IDC_BUILD_004T, BuildButton<k004T>},
    {IDC_BUILD_F040, BuildButton<kF040>},
    {IDC_BUILD_1MFLASH, BuildButton<k1MFlash>},
    {IDC_BUILD_2MFLASH, BuildButton<k2MFlash>},
    {IDC_BROWSE_IMAGE, ChooseLogoImage},
    {IDC_MODIFY_LOGO, [](ConvertSession& session, IProfile&,
                         IPrompt& prompt) { return RunModifyLogo(session, prompt); }},
}};

} // namespace

bool RunAdspDataToHeader(IProfile& profile, IPrompt& prompt) {
    return RunTwoFileConverter(kAdspDataToHeaderFiles, AdspDataToHeader, profile, prompt);
}

bool RunAdspDataToBinary(IProfile& profile, IPrompt& prompt) {
    return RunTwoFileConverter(kAdspDataToBinaryFiles, AdspDataToBinary, profile, prompt);
}

bool RunBinaryToAdsp(IProfile& profile, IPrompt& prompt) {
    return RunTwoFileConverter(kBinaryToAdspFiles, BinaryToAdsp, profile, prompt);
}

bool RunBinaryToHeader(IProfile& profile, IPrompt& prompt) {
    return RunTwoFileConverter(kBinaryToHeaderFiles, BinaryToHeader, profile, prompt);
}

bool RunHexToHeader(IProfile& profile, IPrompt& prompt) {
    return RunTwoFileConverter(kHexToHeaderFiles, HexToHeader, profile, prompt);
}

bool RunWaveToPcm(IProfile& profile, IPrompt& prompt) {
    return RunTwoFileConverter(kWaveToPcmFiles, WaveToPcm, profile, prompt);
}

bool RunHexToBinary(IProfile& profile, IPrompt& prompt) {
    const std::optional<std::string> destination =
        ChooseRememberedFile(kHexToBinaryDestination, profile, prompt);
    if (!destination)
        return false;
    std::vector<std::string> sources;
    // Each round asks for one more source, and the files are kept in the order chosen. If the
    // first question is cancelled, HexToBinary is still called, with an empty list.
    while (std::optional<std::string> source =
               ChooseRememberedFile(kHexToBinarySource, profile, prompt))
        sources.push_back(*source);
    return HexToBinary(*destination, sources, prompt);
}

bool RunDigitMapToHeader(IProfile& profile, IPrompt& prompt) {
    const std::optional<std::string> source =
        ChooseRememberedFile(kDigitMapSource, profile, prompt);
    std::string map;
    if (!source || !ReadSourceStart(*source, kDigitMapEntries, map, prompt))
        return false;
    const std::optional<std::string> destination =
        ChooseRememberedFile(kDigitMapDestination, profile, prompt);
    if (!destination || !DestinationIsNotSource(*destination, *source, prompt))
        return false;
    BusyCursor busy(prompt);
    return WriteDestinationText(*destination, DigitMapHeaderText(map), prompt);
}

// The folder check comes first, so the batch never starts on a Windows path. The session is not
// const because the batch works on its audio options.
bool RunBatchIvr(ConvertSession& session, IPrompt& prompt) {
    return CheckBuildFolder(session, prompt) && BatchIvr(session.pageFolder, session.audio, prompt);
}

bool RunBuildImages(const ConvertSession& session, std::string_view layoutTag, IPrompt& prompt) {
    // An unknown tag gives no layout and returns false without a message; the folder check shows
    // its own.
    const FlashLayout* layout = FindFlashLayout(layoutTag);
    if (!layout || !CheckBuildFolder(session, prompt))
        return false;
    return !BuildFlashImages(*layout, layoutTag, session.buildFolder, session.pageFolder, prompt)
                .Failed();
}

bool RunModifyLogo(const ConvertSession& session, IPrompt& prompt) {
    // The path comes from ChooseLogoImage. ReadConvertSession restores only the file name for
    // display, so the image has to be chosen in this session first.
    return ModifyLogo(session.logoFilePath, session.newLogo, prompt);
}

// The span views a table that lasts as long as the program, so callers may keep references to its
// entries.
std::span<const ConvertButton> ConvertDialogButtons() {
    return kButtons;
}

// Returns a pointer into the table, or null for numbers it does not hold, such as 1261 and 2,
// which the dialog handles itself.
const ConvertButton* FindConvertButton(int id) {
    auto found = std::ranges::find(kButtons, id, &ConvertButton::id);
    return found == kButtons.end() ? nullptr : &*found;
}
