// "convert hex-to-header", "adsp-to-header", "adsp-to-binary", "binary-to-adsp",
// "binary-to-header", "wave-to-pcm", "digitmap-to-header" (SRC DEST) and "hex-to-binary"
// (SRC... DEST): the file converters of the Convert Files dialog, run through its buttons.
#include "cli/Command.h"
#include "convert/ConvertButtons.h"

#include <deque>

namespace {

using Button = bool (*)(IProfile&, IPrompt&);

// Calls the same function as the dialog's button. The file names are not passed along: the button
// asks the prompt for them, and the arguments are used here only for the JSON, where the first is
// the source and the last the destination.
int RunButton(CliContext& cli, Button button) {
    if (!button(cli.profile, cli.prompt))
        return kExitFailed;
    cli.PrintJson(
        {{"source", JsonString(cli.files.front())}, {"destination", JsonString(cli.files.back())}});
    return kExitDone;
}

// "Hex to bin ..." asks for its destination first and then for hex files until one choice
// is cancelled: the choices come in that order, and their end is no refusal.
class HexToBinaryPrompt : public IPrompt {
public:
    // The files must come in the order in which they will be asked for, destination first. The
    // wrapped prompt is held by reference and has to outlive this object.
    HexToBinaryPrompt(IPrompt& prompt, std::deque<std::string> files)
        : m_prompt(prompt), m_files(std::move(files)) {}

    int MessageBox(std::string_view text, unsigned style) override {
        return m_prompt.MessageBox(text, style);
    }
    int MessageBoxAbout(const MessageAbout& about, std::string_view text, unsigned style) override {
        return m_prompt.MessageBoxAbout(about, text, style);
    }
    std::optional<std::string> ChooseFile(const FileChoice&) override {
        if (m_files.empty())
            return std::nullopt;
        std::string path = std::move(m_files.front());
        m_files.pop_front();
        return path;
    }
    void BeginBusy() override { m_prompt.BeginBusy(); }
    void EndBusy() override { m_prompt.EndBusy(); }

private:
    IPrompt& m_prompt;
    std::deque<std::string> m_files;
};

int RunHexToBinaryCommand(CliContext& cli) {
    if (cli.files.size() < 2) {
        return cli.Usage("usage: vortool-cli convert hex-to-binary SRC.hex... DEST.bin");
    }
    // The run's prompt holds the arguments as full paths, in the order given.
    std::deque<std::string> files;
    for (std::size_t n = 0; n < cli.files.size(); ++n)
        files.push_back(cli.prompt.ChooseFile({}).value_or(cli.files[n]));
    files.push_front(std::move(files.back()));
    files.pop_back();
    HexToBinaryPrompt prompt(cli.prompt, std::move(files));
    if (!RunHexToBinary(cli.profile, prompt))
        return kExitFailed;
    std::string sources = "[";
    for (std::size_t n = 0; n + 1 < cli.files.size(); ++n)
        sources += (n ? "," : "") + JsonString(cli.files[n]);
    cli.PrintJson({{"sources", sources + "]"}, {"destination", JsonString(cli.files.back())}});
    return kExitDone;
}

// Puts "convert " before the name, so callers pass only the second word. The fixed count of two
// files means that front() and back() in RunButton are different arguments. The button is captured
// by value and outlives this call.
Command TwoFileCommand(const char* name, const char* usage, const char* summary, Button button) {
    return {.name = std::string("convert ") + name,
            .usage = usage,
            .summary = summary,
            .files = 2,
            .options = {},
            .run = [button](CliContext& cli) { return RunButton(cli, button); }};
}

} // namespace

static CommandRegistration hexToHeader(TwoFileCommand(
    "hex-to-header", "SRC.hex DEST.h",
    "8051 hex page to a C header of its code (NAME_Code, 16 bytes a line)", RunHexToHeader));
static CommandRegistration
    adspToHeader(TwoFileCommand("adsp-to-header", "SRC.dat DEST.h",
                                "DSP data file to C initialisers (0x + line, a line each)",
                                RunAdspDataToHeader));
static CommandRegistration adspToBinary(
    TwoFileCommand("adsp-to-binary", "SRC.txt DEST.dat",
                   "DSP data file (0x and four hex digits a line) to 16-bit words, low byte first",
                   RunAdspDataToBinary));
// Sign extension fills the upper byte from bit 15: the word 0x8001 becomes 0xFF8001, and 0x7FFF
// becomes 0x007FFF.
static CommandRegistration binaryToAdsp(
    TwoFileCommand("binary-to-adsp", "SRC.dat DEST.txt",
                   "16-bit words (low byte first) to a DSP data file of sign-extended 24-bit words",
                   RunBinaryToAdsp));
static CommandRegistration binaryToHeader(
    TwoFileCommand("binary-to-header", "SRC.dat DEST.h",
                   "Binary file to a C header (_cData_NAME, 24 bytes a line, under __LOAD_SDRAM)",
                   RunBinaryToHeader));
static CommandRegistration
    waveToPcm(TwoFileCommand("wave-to-pcm", "SRC.wav DEST.pcm",
                             "The samples of a wave file as raw PCM, unchanged", RunWaveToPcm));
static CommandRegistration digitMapToHeader(
    TwoFileCommand("digitmap-to-header", "SRC.txt DEST.h",
                   "Digit map to the 2048 character initialisers of a C array (NUL-terminated)",
                   RunDigitMapToHeader));

// Registered by hand rather than through TwoFileCommand, because the number of sources varies; -1
// leaves the count to RunHexToBinaryCommand. At one page per source, three hex files make 192 KiB.
static CommandRegistration hexToBinary({
    .name = "convert hex-to-binary",
    .usage = "SRC.hex... DEST.bin",
    .summary = "8051 hex pages to one binary, a 64 KiB page (0xFF where no data) per file",
    .files = -1,
    .options = {},
    .run = RunHexToBinaryCommand,
});
