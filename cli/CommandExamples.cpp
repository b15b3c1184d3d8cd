#include "cli/CommandExamples.h"

namespace {

constexpr CommandExample kExamples[] = {
    {"read-settings-area", "vortool-cli read-settings-area --phone 127.0.0.2 area.bin",
     "a quick check of the TCP/IP link (here to a phonesim)"},
    {"update-pflash", "vortool-cli update-pflash --tcp --page 0 --flash-type 0 page0/page0.hex",
     "then \"Erase sector 3\" to 0, 5 s each"},
    {"save-sdram",
     "vortool-cli save-sdram --rs232 --com 1 --device /dev/ttyUSB0 --length 100 sdram.dat",
     "100 bytes of SDRAM over a USB serial adapter standing for COM1"},
    {"save-settings", "vortool-cli save-settings settings.txt", "the phone's settings record"},
    {"load-settings", "vortool-cli load-settings settings.txt", "and back into the phone"},
    {"load-settings", "vortool-cli load-settings --verify settings.txt",
     "then the area read back once the phone has taken it; exit status 1 at a difference"},
    {"backup", "vortool-cli backup --phone 192.168.1.100 phone.vbk",
     "the whole settings area, in a file only its owner can read"},
    {"restore", "vortool-cli restore --phone 192.168.1.100 --yes --verify phone.vbk",
     "back, byte for byte, and read back once the phone has taken it"},
    {"diff", "vortool-cli diff phone.vbk phone:192.168.1.100",
     "what changed since the backup; exit status 0 same, 1 different, 2 a side unreadable"},
    {"diff", "vortool-cli diff settings.txt phone.vbk", "what loading settings.txt would change"},
    {"convert hex-to-header", "vortool-cli convert hex-to-header page4.hex page4.h",
     "PAGE4_Code[], CR LF lines"},
    {"convert binary-to-header", "vortool-cli convert binary-to-header ring.dat ring.h",
     "_cData_RING[] under __LOAD_SDRAM"},
    {"convert wave-to-pcm", "vortool-cli convert wave-to-pcm prompt.wav prompt.pcm",
     "the data chunk, unchanged"},
    {"convert digitmap-to-header", "vortool-cli convert digitmap-to-header map.txt map.h",
     "2048 initialisers, the last one 0"},
    {"convert hex-to-binary", "vortool-cli convert hex-to-binary a.hex b.hex c.hex all.bin",
     "a 64 KiB page per file; the last file is the destination"},
    {"convert batch-ivr", "vortool-cli convert batch-ivr --build-dir ~/RezE323",
     "data/ivr/pt_m/*.pcm to inc/ivr/pt/*.h (G.723.1)"},
    {"convert modify-logo", "vortool-cli convert modify-logo --logo VoIP 1MFlash_all.bin",
     "the logo of a full image, in place"},
    {"convert build-image",
     "vortool-cli convert build-image --layout 1MFlash --build-dir ~/RezE323",
     "1MFlash.bin and, with page 0 present, 1MFlash_all.bin"},
    {"convert audio-encode",
     "vortool-cli convert audio-encode --codec 5 --no-acm speech.pcm speech.dat", "G.729 frames"},
    {"convert audio-decode",
     "vortool-cli convert audio-decode --codec 5 --no-acm speech.dat back.pcm", "and back to PCM"},
    {"gen-http common",
     "vortool-cli gen-http common --output inc/ --language pl page0.htm page1.htm",
     "web_common_pl_m.h and web_common_pl_i.h"},
    {"gen-http settings",
     "vortool-cli gen-http settings --output inc/ --hide-password settings.htm",
     "a pair of headers for every section of the page"},
};

} // namespace

// The span points into static storage, so it and its strings stay valid for the whole run.
std::span<const CommandExample> CommandExamples() {
    return kExamples;
}
