// fuzz_seeds FOLDER: writes small seed inputs for every harness into FOLDER/<harness>/, made
// with the system's own writers where it has them, so each corpus starts from inputs that
// reach past the first checks of its parser.
#include "audio/AudioFile.h"
#include "platform/Prompt.h"
#include "settings/PhoneBook.h"
#include "settings/SettingsBackup.h"
#include "settings/SettingsRecord.h"
#include "settings/SettingsText.h"
#include "testsupport/HexText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Set once by main before any seed function runs; Seed() and AudioSeeds() build their paths on it.
fs::path g_folder;

// Creates the harness's folder when needed and replaces a seed of the same name. Binary mode
// matters, as many seeds hold NULs or exact line ends.
void Seed(const std::string& harness, const std::string& name, const std::string& bytes) {
    fs::create_directories(g_folder / harness);
    std::ofstream(g_folder / harness / name, std::ios::binary) << bytes;
}

// Low byte first: 0x1234 gives 34 12, and bits above the sixteenth are dropped. The braces build
// the string from two characters, so a zero byte is kept and the length is always 2.
std::string Le16(unsigned v) {
    return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
}
// The low half goes first, each half low byte first: 8000, which is 0x1F40, gives 40 1F 00 00.
std::string Le32(unsigned v) {
    return Le16(v & 0xFFFF) + Le16(v >> 16);
}

// Gives two bytes per sample. The peak of 8000 fits in 16 bits, and the step through int16_t keeps
// negative samples in two's complement before the bytes are split: -1 becomes FF FF.
std::string ToneBytes(int samples) {
    std::string bytes;
    for (int i = 0; i < samples; ++i)
        bytes +=
            Le16(static_cast<std::uint16_t>(static_cast<std::int16_t>(8000 * std::sin(i * 0.2))));
    return bytes;
}

SettingsArea SampleArea() {
    SettingsArea area{};
    const std::uint8_t prefix[] = {0x02, 0x5A, 0xC3, 0x00, 0x00, 0x01};
    std::copy(std::begin(prefix), std::end(prefix), area.begin());
    area[kProtocolOffset] = 1; // SIP
    // Fills bytes 16 to 23 with digits that are never 0: 16 % 9 is 7, which gives '8', and the
    // whole run reads 89123456.
    for (std::size_t i = 16; i < 24; ++i)
        area[i] = static_cast<std::uint8_t>('1' + i % 9);
    return area;
}

void HexSeeds() {
    // The length 6 is passed because the bytes hold a NUL, at which a plain literal would end.
    Seed("hex", "page.hex",
         HexFileText(std::string("\x02\x00\x30\x75\x81\x07", 6) + std::string(40, '\x55')));
    // Two records far apart leave a gap between them. The second puts 11 bytes at 0xFFF0, so it
    // ends at 0xFFFB, just inside the range of a 16-bit address.
    Seed("hex", "gap.hex",
         HexRecord(0x100, "abc") + HexRecord(0xFFF0, "end of page") + kEndOfFileRecord);
    Seed("hex", "other-record.hex",
         HexRecord(0, "x") + HexRecord(0, "\x10\x00", 4) + HexRecord(0x10, "after"));
}

void SettingsSeeds() {
    const SettingsArea area = SampleArea();
    // A view of the first bytes of area, not a copy, so area has to outlive it.
    const std::span<const std::uint8_t, kSettingsRecordSize> record =
        std::span(area).first<kSettingsRecordSize>();
    const std::string text = WriteSettingsText(record);
    // The same settings text is written seven times, each behind a byte with the protocol number,
    // 0 to 6.
    for (int protocol = 0; protocol < 7; ++protocol)
        Seed("settings_line", "protocol" + std::to_string(protocol),
             std::string(1, static_cast<char>(protocol)) + text);
    Seed("settings_image", "area", std::string(area.begin(), area.end()));
    Seed("settings_files", "settings.txt", text + "[END]\n");
    Seed("settings_files", "options.dat", std::string(area.begin(), area.begin() + 512));

    // The phone book entries go into a separate variable, so the sample used by the seeds above
    // stays as it was.
    SettingsArea book = area;
    ScriptedPrompt prompt;
    StoreSlot(book, 0, "555 0100", prompt);
    StoreSlot(book, 1, "Ann", prompt);
    StoreSlot(book, 199, "Zed", prompt);
    Seed("phonebook", "address.txt", WritePhoneBookText(book));
    const std::string backup = WriteSettingsBackup({book, "2027-01-04T09:12:34Z"});
    Seed("settings_backup", "backup-lf.vbk", backup);
    std::string crlf;
    // Turns each LF into CR LF and copies everything else, so the two backup seeds differ only in
    // their line ends.
    for (char c : backup)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    Seed("settings_backup", "backup-crlf.vbk", crlf);
}

// In the datagram seed the length byte 0x1C is 28, the 21 bytes with NULs plus 7 dots, and 0x09
// counts "0x1100 x" with its line feed. The choice byte 2 makes the harness take odd lengths as
// coming from another sender, so the second datagram is not the phone's.
void DebugAndListingSeeds() {
    Seed("debug_text", "events.log", "0x1001 call\r\n0x1100 0x0003\n0x11FF\nno event 0x12\n");
    // Two datagrams: pieces with their NULs, and a last piece without one.
    Seed("debug_datagram", "two-datagrams",
         std::string("\x02\x1c", 2) + std::string("0x1001 call\r\n\0second\0", 21) +
             std::string(7, '.') + "\x09" + "0x1100 x\n");
    Seed("vx_check", "listing.m51",
         "BL51 BANKED LINKER/LOCATER V6.22\r\n"
         "INVOKED BY:\r\nC:\\KEIL\\C51\\BIN\\BL51.EXE main.obj TO page1\r\n"
         "*** WARNING L16: UNCALLED SEGMENT, IGNORED FOR OVERLAY PROCESS\r\n"
         "    SEGMENT: ?PR?_DELAY?MAIN\r\n"
         "Program Size: data=9.0 xdata=0 code=1024\r\n");
    Seed("version_stamp", "version.h",
         "/* version */\r\n/*########*/\r\n#define SOFT_VER_HIGH 1\r\n#define SOFT_VER_LOW 67\r\n"
         "#define SOFT_VER_BUILD 2\r\n#define ENG_BUILD_LOW 5 /* low */\r\n");
}

// Encoded frames of every codec type on both back ends, behind the harness's choice byte.
void AudioSeeds() {
    // 1920 samples are 3840 bytes, or 240 ms at 8000 samples a second.
    const std::string pcm = ToneBytes(1920);
    // The choice is laid out as the audio harness reads it: bits 0 to 2 are the codec type and bit
    // 3 the back end, so 0 to 15 covers each pair once. The higher bits stay 0, which gives its
    // smallest read room, 480 bytes.
    for (int choice = 0; choice < 16; ++choice) {
        // The temporary file lies directly in the output folder, which Seed() creates, so another
        // seed function has to run before this one when the folder is new.
        const fs::path frames = g_folder / "frames.tmp";
        CAudioFile file;
        file.Create(frames.string());
        file.SetCodec(choice & 7, (choice & 8) != 0, false, true);
        std::vector<std::int16_t> samples(pcm.size() / 2);
        std::memcpy(samples.data(), pcm.data(), pcm.size());
        // The length is in bytes, not samples: twice the size of the vector.
        file.Write(samples.data(), static_cast<int>(pcm.size()));
        // The file is closed before it is read back, so that the encoded frames are all in it.
        file.Close();
        std::ifstream in(frames, std::ios::binary);
        // The parentheses around the first iterator keep the line from being read as a function
        // declaration.
        const std::string encoded((std::istreambuf_iterator<char>(in)), {});
        fs::remove(frames);
        Seed("audio_file", "codec" + std::to_string(choice),
             std::string(1, static_cast<char>(choice)) + encoded);
    }
    // One PCM channel of 16 bits at 8000 samples a second: 2 bytes per frame and 16000 per second.
    // The fields add up to 16 bytes, the chunk length written before them.
    const std::string fmt = Le16(1) + Le16(1) + Le32(8000) + Le32(16000) + Le16(2) + Le16(16);
    const std::string data = pcm.substr(0, 200);
    // The RIFF length counts all that follows it: 4 for "WAVE", 8 + 16 for the format chunk and 8
    // + 200 for the data, 236 together.
    Seed("wave_file", "tone.wav",
         "RIFF" + Le32(4 + 8 + 16 + 8 + 200) + "WAVEfmt " + Le32(16) + fmt + "data" + Le32(200) +
             data);
    // A LIST chunk of 12 bytes comes before the format, so a reader must skip chunks by their
    // length. The data chunk announces 8 bytes but 4 follow, so it also has to cope with data that
    // ends early.
    Seed("wave_file", "list-first.wav",
         "RIFF" + Le32(4 + 12 + 8 + 16 + 8 + 4) + "WAVELIST" + Le32(4) + "INFO" + "fmt " +
             Le32(16) + fmt + "data" + Le32(8) + "abcd");
    // The audio test's echo: three packets sent 20 ms apart, the first two back 30 ms
    // later and a stranger's datagram among them (events: kind, milliseconds since the last,
    // length, bytes); then the chart program's reader with text that is no figures.
    std::string echo = std::string("\x00\x05", 2);
    // The length goes into one byte, so an event can carry at most 255 bytes.
    const auto event = [&echo](char kind, char ms, const std::string& bytes) {
        echo += std::string{kind, ms, static_cast<char>(bytes.size())} + bytes;
    };
    // Each time counts from the event before it. Added up, the packets go out at 0, 20 and 40 ms,
    // the echoes arrive at 30 and 55 ms and the stranger's datagram at 35 ms.
    event(0, 0, pcm.substr(0, 40));
    event(0, 20, pcm.substr(40, 40));
    event(1, 10, pcm.substr(0, 40));
    event(2, 5, "not from the phone");
    event(0, 5, pcm.substr(80, 40));
    event(1, 15, pcm.substr(40, 40));
    Seed("udp_audio_echo", "echo-run", echo);
    Seed("udp_audio_echo", "plot-text", "\x01points 2\n0 30\n20 30\n");
}

// The length bytes match the runs behind them: 0x08, 0x0C and 0x10 for 8, 12 and 16 bytes in the
// first seed, 0x64, 0x1C and 0x81 for 100, 28 and 129 in the second. Change a run and its byte
// together.
void LinkSeeds() {
    // Read mode on (room for 16 bytes), chunks of 8 and 12, off, a run of acknowledgements.
    Seed("rs232_window", "read-and-runs",
         std::string("\x00\x02\x02\x08", 4) + std::string(8, 'a') + "\x03\x0c" +
             std::string(12, 'b') + "\x01" + "\x02\x10" + std::string(16, '\x55'));
    // A read of 256 bytes: request, a reply in two pieces, request, a long reply.
    Seed("tcp_replies", "two-replies",
         std::string("\x00\x20\x01\x02\x64", 5) + std::string(100, 'r') + "\x02\x1c" +
             std::string(28, 's') + "\x01\x02\x81" + std::string(129, 't'));
    std::string answer(64, '\0');
    answer.replace(0, 4, "\xC0\xA8\x01\x0A");
    answer.replace(4, 6, "\x02\x5A\xC3\x00\x00\x01");
    answer.replace(10, 11, "VA350D 1.67");
    answer.replace(40, 4, "1001");
    answer.replace(60, 4, "\x01\x01\x00\x01");
    Seed("phone_answer", "answer", answer);
}

void ConverterSeeds() {
    Seed("convert_files", "adsp-header",
         "\x00"
         "1234\r\nABCD\r\n");
    // The first byte selects the converter by its remainder modulo 6, here 1 for DSP data to
    // binary. It is a literal of its own because in "\x010x" the escape would take the 0 as one
    // more hex digit.
    Seed("convert_files", "adsp-binary",
         "\x01"
         "0x1234\r\n\r\n0xabcd\r\n");
    // Five bytes follow the choice, so the converter gets an odd number of them.
    Seed("convert_files", "binary-adsp", std::string("\x02\x68\x24\xB2\xA1\x07", 6));
    // The explicit length keeps the NUL right after the choice byte, where the string would
    // otherwise end.
    Seed("convert_files", "binary-header", std::string("\x03\x00\x01\x02\xFF", 5));
    // The map holds quotes and a backslash, which need escaping inside a C string.
    Seed("convert_files", "digitmap",
         "\x04"
         "9xxx|[2-8]xxxxxx|\"quoted\\\"\n");
    Seed("convert_files", "logo", "\x55" + std::string(0x10000, '\xFF'));
    // The inputs have quoted and unquoted attributes, and comment marks enclose the form, so the
    // scanner meets each of these in one page.
    Seed("page_scanner", "settings-page",
         std::string("\x01\x00", 2) +
             "<html><title>Phone</title><!--begin=sip-->\n<form><input name=ip value=1>\n"
             "<input name=\"dns2\"><input type=password name=n001 value=x>\n"
             "<select name=vlanid><option>1</select></form>\n<!--end-->\n</html>\n");
}

} // namespace

void ProfileSeeds() {
    // A profile as the tool leaves it, and one the library must read itself.
    Seed("plain_ini", "profile",
         "[Peer]\nIPAddress=-1062731420\nLoaderPort=8739\n\n[SaveSdram]\nDstName=/tmp/out.dat\n");
    // The quoted value contains a comma, so it has to be read as one value and not as a list.
    Seed("plain_ini", "quoted", "[Ui]\nLanguage=zh_CN\n[UdpAudio]\nMicFile=\"a, b\"\n");
}

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds FOLDER\n");
        return 2;
    }
    g_folder = argv[1];
    // The order matters for AudioSeeds() alone: the calls before it have created the folder for
    // its temporary file.
    HexSeeds();
    SettingsSeeds();
    DebugAndListingSeeds();
    AudioSeeds();
    LinkSeeds();
    ConverterSeeds();
    ProfileSeeds();
    return 0;
}
