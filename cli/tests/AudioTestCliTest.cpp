// vortool-cli audio-test against phonesim as the phone's audio peer: an echo run per codec
// with its figures, the faults the peer can show, and the peer's own sound saved.
#include "audio/tests/SpeechFixture.h"
#include "platform/TextFile.h"
#include "testsupport/DecimalCommaLocale.h"
#include "testsupport/LinkTestSupport.h"
#include "testsupport/PhoneSim.h"
#include "testsupport/RunProgram.h"
#include "testsupport/UdpPeer.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <future>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <regex>
#include <sstream>
#include <unistd.h>

namespace {

// The value of one field of a JSON line, as it is written ("" when missing).
std::string Field(const std::string& json, const std::string& key) {
    // The value ends at the closing quote, or at the next comma or brace. In
    // {"sent":64,"lossless":true} "sent" gives 64 and "lossless" gives true; a string value keeps
    // its quotes. If a key occurs twice, the first one counts.
    std::smatch match;
    const std::regex pattern("\"" + key + "\":(\"[^\"]*\"|[^,}]*)");
    return std::regex_search(json, match, pattern) ? match[1].str() : "";
}

int Count(const std::string& json, const std::string& key) {
    // A missing field and null both become -1, which no real count can be, so a check against 0
    // does not pass by accident. Other text has to start with a number, or std::stoi throws.
    const std::string text = Field(json, key);
    return text.empty() || text == "null" ? -1 : std::stoi(text);
}

std::string FileText(const std::string& path) {
    std::string bytes;
    ReadWholeFile(path, bytes);
    return bytes;
}

struct AudioRun {
    ScratchDir home;
    std::string speechError;
    Pcm speech;

    AudioRun() {
        // Two seconds of speech, then the microphone hears silence.
        const Pcm& all = Speech(home.Path().string(), speechError);
        // 16000 samples are two seconds at 8000 a second; a shorter fixture is taken whole.
        speech.assign(all.begin(), all.begin() + std::min<std::size_t>(all.size(), 16000));
        WriteWholeFile(home / "mic.pcm", PcmBytes(speech));
        std::ofstream(home / "profile.ini") << "[Peer]\nLocalAddress=127.0.0.1\n";
    }

    ProgramResult Cli(const std::vector<std::string>& args,
                      const std::vector<std::string>& env = {}) const {
        // The profile option goes behind the caller's arguments, so these must not contain "--",
        // after which it would be read as a file name.
        std::vector<std::string> all = args;
        all.insert(all.end(), {"--profile", home / "profile.ini"});
        // Both variables point into the scratch home, to keep the settings of whoever runs the
        // tests out of the result.
        std::vector<std::string> environment = {"HOME=" + home.Path().string(),
                                                "XDG_CONFIG_HOME=" + (home / "config")};
        environment.insert(environment.end(), env.begin(), env.end());
        return RunProgram(BuiltProgram("cli/vortool-cli"), all, {}, environment);
    }

    // An echo run of seconds against sim with the options; the JSON figures.
    ProgramResult Test(const PhoneSim& sim, const std::vector<std::string>& options,
                       const char* seconds = "2.8",
                       const std::vector<std::string>& env = {}) const {
        std::vector<std::string> args = {"audio-test",
                                         "--phone",
                                         "127.0.0.2",
                                         "--port",
                                         std::to_string(sim.AudioPort()),
                                         "--mic",
                                         home / "mic.pcm",
                                         "--speaker",
                                         home / "speaker.pcm",
                                         "--seconds",
                                         seconds,
                                         "--json"};
        args.insert(args.end(), options.begin(), options.end());
        return Cli(args, env);
    }

    // The file round trip of the codec layer: the PCM that encoding and decoding the
    // microphone's speech gives.
    std::string RoundTrip(const std::vector<std::string>& codec) const {
        // Leaves coded.dat and decoded.pcm in home, and callers read them afterwards, so this has
        // to run before they do. A second call overwrites both files. The checks are EXPECT
        // because ASSERT cannot be used in a function that returns a value.
        std::vector<std::string> encode = {"convert", "audio-encode", home / "mic.pcm",
                                           home / "coded.dat"};
        encode.insert(encode.end(), codec.begin(), codec.end());
        EXPECT_EQ(Cli(encode).status, 0);
        std::vector<std::string> decode = {"convert", "audio-decode", home / "coded.dat",
                                           home / "decoded.pcm"};
        decode.insert(decode.end(), codec.begin(), codec.end());
        EXPECT_EQ(Cli(decode).status, 0);
        return FileText(home / "decoded.pcm");
    }
};

// The codec's number must be the second word of the list, since the test reads codec[1]; further
// options such as --acm follow it.
struct EchoCase {
    const char* name;
    std::vector<std::string> codec; // the options that choose it
    bool lossless;
};

// GoogleTest finds this by the argument's type and shows the name in a failure instead of the raw
// bytes of the struct.
void PrintTo(const EchoCase& c, std::ostream* out) {
    *out << c.name;
}

class AudioTestEcho : public ::testing::TestWithParam<EchoCase> {};

} // namespace

TEST_P(AudioTestEcho, EveryPacketComesBackWithTheCodecsOwnQuality) {
    const EchoCase& c = GetParam();
    AudioRun run;
    ASSERT_FALSE(run.speech.empty()) << run.speechError;
    PhoneSim sim({"--no-tcp", "--no-discovery", "--audio-port", "0", "--audio-delay", "40"});
    ASSERT_TRUE(sim.Ready() && sim.AudioPort() > 0) << sim.Log();

    ProgramResult test = run.Test(sim, c.codec);
    ASSERT_EQ(test.status, 0) << test.err;
    const std::string& json = test.out;
    const int sent = Count(json, "sent");
    // Eight buffers of 240 ms or more in 2.8 s, each a burst of packets.
    EXPECT_GE(sent, 8 * (c.codec[1] == "3" ? 6 : 8)) << json;
    EXPECT_EQ(Count(json, "lost"), 0) << json;
    EXPECT_EQ(Count(json, "reordered"), 0) << json;
    EXPECT_EQ(Count(json, "echoed"), Count(json, "received")) << json;
    EXPECT_EQ(Count(json, "echoed") + Count(json, "inFlight"), sent) << json;
    // The peer waits 40 ms; the rest is the way there and back on this computer. The bursts
    // come back a buffer's 240 ms apart.
    EXPECT_GE(Count(json, "delayMs"), 40) << json;
    EXPECT_LT(Count(json, "delayMs"), 200) << json;
    EXPECT_GE(Count(json, "longestGapMs"), 200) << json;
    EXPECT_LT(Count(json, "longestGapMs"), 1000) << json;

    // The phone got the codec's frames, exactly those of the file conversion, and the audio
    // that came back is as good as the file round trip of the same codec.
    const std::string roundTrip = run.RoundTrip(c.codec);
    const std::string got = sim.State("audio-received.dat");
    const std::string coded = FileText(run.home / "coded.dat");
    ASSERT_GE(got.size(), coded.size());
    EXPECT_EQ(got.substr(0, coded.size()), coded) << c.name;
    if (c.lossless) {
        EXPECT_EQ(Field(json, "lossless"), "true") << json;
        return;
    }
    const double fileSnr = BestAlignedSnr(run.speech, PcmSamples(roundTrip), 400);
    const double snr = std::stod(Field(json, "snrDb"));
    EXPECT_NEAR(snr, fileSnr, 1.0) << c.name << ": " << json;
    EXPECT_GT(snr, 3.0) << c.name;
}

// The last argument makes the case name part of the test name, so names must be unique and hold
// just letters and digits: "G7231", not "G.723.1".
INSTANTIATE_TEST_SUITE_P(
    PerCodec, AudioTestEcho,
    ::testing::Values(
        EchoCase{"PassThrough", {"--codec", "0"}, true}, EchoCase{"Alaw", {"--codec", "1"}, false},
        EchoCase{"Ulaw", {"--codec", "2"}, false}, EchoCase{"G721", {"--codec", "3"}, false},
        EchoCase{"Gsm", {"--codec", "4"}, false}, EchoCase{"G729", {"--codec", "5"}, false},
        EchoCase{"G7231", {"--codec", "6"}, false}, EchoCase{"Ilbc", {"--codec", "7"}, false},
        EchoCase{"AlawThroughTheCompressionService", {"--codec", "1", "--acm"}, false},
        EchoCase{"G7231ThroughTheCompressionService", {"--codec", "6", "--acm"}, false}),
    [](const ::testing::TestParamInfo<EchoCase>& param) { return param.param.name; });

TEST(AudioTestCli, LossReorderingAndAnOversizedDatagramShowInTheFigures) {
    struct Case {
        const char* name;
        std::vector<std::string> fault;
    };
    const Case cases[] = {
        {"every 10th dropped", {"--audio-drop", "10"}},
        {"every 5th reordered", {"--audio-reorder", "5"}},
        {"a datagram of 300 bytes", {"--audio-oversized", "300"}},
    };
    for (const Case& c : cases) {
        AudioRun run;
        ASSERT_FALSE(run.speech.empty()) << run.speechError;
        std::vector<std::string> args = {"--no-tcp", "--no-discovery", "--audio-port", "0"};
        args.insert(args.end(), c.fault.begin(), c.fault.end());
        PhoneSim sim(args);
        ASSERT_TRUE(sim.Ready()) << sim.Log();
        std::vector<std::string> options = {"--codec", "5"};
        ProgramResult test =
            run.Cli({"audio-test", "--phone", "127.0.0.2", "--port",
                     std::to_string(sim.AudioPort()), "--mic", run.home / "mic.pcm", "--speaker",
                     run.home / "speaker.pcm", "--seconds", "1.5", "--codec", "5", "--report"},
                    {"VORTOOL_TRACE=" + (run.home / "trace.txt")});
        ASSERT_EQ(test.status, 0) << c.name << ": " << test.err;
        ASSERT_TRUE(test.out.starts_with("Udp audio report: sent ")) << test.out;
        const std::string trace = FileText(run.home / "trace.txt");
        EXPECT_NE(trace.find(test.out), std::string::npos) << "the report is traced too";
        std::smatch figures;
        ASSERT_TRUE(std::regex_search(
            test.out, figures,
            std::regex(
                "sent (\\d+), received (\\d+), echoed (\\d+), lost (\\d+) \\(([0-9.]+) %\\), "
                "reordered (\\d+), in flight (\\d+)")))
            << test.out;
        const int sent = std::stoi(figures[1]), received = std::stoi(figures[2]),
                  echoed = std::stoi(figures[3]), lost = std::stoi(figures[4]),
                  reordered = std::stoi(figures[6]), inFlight = std::stoi(figures[7]);
        const double percent = std::stod(figures[5]);
        EXPECT_EQ(echoed + lost + inFlight, sent) << c.name << ": " << test.out;
        // A run without a fault of loss loses nothing. When the echoes stopped for longer than
        // the report waits for one (a machine too loaded to run the peer or us), the last
        // packets before the pause may be counted lost: then a few, never more.
        std::smatch gap;
        ASSERT_TRUE(std::regex_search(test.out, gap, std::regex("longest gap (\\d+) ms")))
            << test.out;
        const int mostLost = std::stoi(gap[1]) < 100 ? 0 : 2;
        if (c.fault[0] == "--audio-drop") {
            EXPECT_NEAR(percent, 10.0, 1.5) << test.out;
            EXPECT_EQ(reordered, 0) << test.out;
        } else if (c.fault[0] == "--audio-reorder") {
            EXPECT_LE(lost, mostLost) << test.out;
            EXPECT_GE(reordered, echoed / 5 - 2) << test.out;
        } else {
            EXPECT_LE(lost, mostLost) << test.out;
            EXPECT_EQ(received, echoed) << "the 300 bytes are not audio: " << test.out;
            EXPECT_NE(trace.find("Length = 300\r\nee ee ee"), std::string::npos);
        }
    }
}

TEST(AudioTestCli, PeersOwnSoundIsSavedAsItCameAndPlayed) {
    AudioRun run;
    ASSERT_FALSE(run.speech.empty()) << run.speechError;
    PhoneSim sim(
        {"--no-tcp", "--no-discovery", "--audio-port", "0", "--audio-file", run.home / "mic.pcm"});
    ASSERT_TRUE(sim.Ready()) << sim.Log();
    ProgramResult test =
        run.Cli({"audio-test", "--phone", "127.0.0.2", "--port", std::to_string(sim.AudioPort()),
                 "--speaker", run.home / "speaker.pcm", "--no-encode", "--codec", "6", "--save",
                 run.home / "save.dat", "--seconds", "5", "--json"});
    ASSERT_EQ(test.status, 0) << test.err;
    EXPECT_EQ(Count(test.out, "sent"), 0) << test.out;
    // 30 ms frames of the peer's 2 s of speech; the run leaves room for a loaded machine.
    EXPECT_GE(Count(test.out, "received"), 60) << test.out;
    EXPECT_TRUE(sim.Logged("audio: start codec 6 decode"));
    // The peer codes its file as the file conversion does, one frame per datagram.
    run.RoundTrip({"--codec", "6"});
    const std::string coded = FileText(run.home / "coded.dat");
    const std::string saved = FileText(run.home / "save.dat");
    ASSERT_GE(saved.size(), coded.size());
    EXPECT_EQ(saved.substr(0, coded.size()), coded);
    // And played: after the player's two buffers of silence comes the first block of it.
    const std::string played = FileText(run.home / "speaker.pcm");
    const std::string decoded = FileText(run.home / "decoded.pcm");
    ASSERT_GE(played.size(), 3u * 3840);
    EXPECT_EQ(played.substr(0, 2 * 3840), std::string(2 * 3840, '\0'));
    EXPECT_EQ(played.substr(2 * 3840, 3840), decoded.substr(0, 3840));
    EXPECT_EQ(run.Cli({"help", "audio-test"}).status, 0);
}

// A saved pass-through test holds the phone's samples, high byte first; decoding it gives the
// audio that went out.
TEST(AudioTestCli, SavedPassThroughDecodesToTheAudioSent) {
    AudioRun run;
    ASSERT_FALSE(run.speech.empty()) << run.speechError;
    PhoneSim sim({"--no-tcp", "--no-discovery", "--audio-port", "0"});
    ASSERT_TRUE(sim.Ready()) << sim.Log();
    const ProgramResult test =
        run.Test(sim, {"--codec", "0", "--save", run.home / "save.dat"}, "1.5");
    ASSERT_EQ(test.status, 0) << test.err;
    ASSERT_EQ(run.Cli({"convert", "audio-decode", run.home / "save.dat", run.home / "saved.pcm",
                       "--codec", "0"})
                  .status,
              0);
    const std::string decoded = FileText(run.home / "saved.pcm");
    const std::string mic = PcmBytes(run.speech);
    ASSERT_GE(decoded.size(), 3840u * 4) << test.out;
    EXPECT_EQ(decoded.substr(0, std::min(decoded.size(), mic.size())),
              mic.substr(0, std::min(decoded.size(), mic.size())));
}

// The chart of a lossy run: a point for each echoed packet, a triangle for each lost one.
// The user's locale writes numbers with a decimal comma, which neither the JSON nor the
// figures handed to the chart program take.
TEST(AudioTestCli, ReportPlotDrawsEachEchoedPacket) {
    std::string localeError;
    const std::vector<std::string> german = DecimalCommaLocale(localeError);
    ASSERT_FALSE(german.empty()) << localeError;
    AudioRun run;
    PhoneSim sim({"--no-tcp", "--no-discovery", "--audio-port", "0", "--audio-drop", "10"});
    ASSERT_TRUE(sim.Ready()) << sim.Log();
    const std::string svg = run.home / "plot.svg";
    const ProgramResult test = run.Test(sim, {"--codec", "1", "--report-plot", svg}, "1.5", german);
    ASSERT_EQ(test.status, 0) << test.err;
    EXPECT_EQ(test.err, "");
    EXPECT_TRUE(std::regex_match(Field(test.out, "seconds"), std::regex("[0-9]+\\.[0-9]{3}")))
        << test.out;
    EXPECT_TRUE(std::regex_match(Field(test.out, "snrDb"), std::regex("-?[0-9]+\\.[0-9]{2}")))
        << test.out;
    const std::string text = FileText(svg);
    ASSERT_TRUE(text.starts_with("<?xml")) << text.substr(0, 200);
    auto count = [&](const std::string& element) {
        const std::regex point("fill=\"#" + element);
        return std::distance(std::sregex_iterator(text.begin(), text.end(), point),
                             std::sregex_iterator());
    };
    EXPECT_GT(Count(test.out, "lost"), 0) << test.out;
    EXPECT_EQ(count("1f77b4\"[^>]*>\\s*<circle"), Count(test.out, "echoed")) << test.out;
    EXPECT_EQ(count("d62728\"[^>]*>\\s*<path[^>]*d=\"M0,8 L8,8 L4,0"), Count(test.out, "lost"))
        << test.out;

    // A chart that cannot be written fails the command, after the test ran.
    const ProgramResult refused =
        run.Test(sim, {"--codec", "1", "--report-plot", run.home / "missing/plot.svg"}, "0.5");
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("Can not write"), std::string::npos) << refused.err;
}

TEST(AudioTestCli, SaveFileThatCannotBeCreatedIsSaidAndTheTestStillRuns) {
    AudioRun run;
    PhoneSim sim({"--no-tcp", "--no-discovery", "--audio-port", "0"});
    ASSERT_TRUE(sim.Ready()) << sim.Log();
    // The folder "missing" does not exist, so the file cannot be created. One second is enough,
    // since a single echo proves that the test went on.
    ProgramResult test = run.Test(sim, {"--save", run.home / "missing/save.dat"}, "1");
    EXPECT_EQ(test.status, 1);
    EXPECT_NE(test.err.find("Can not open dst file"), std::string::npos) << test.err;
    // The failed status makes main add its own JSON object to the output, but that one has no
    // "echoed" field, so Count still reads the test's figure.
    EXPECT_GT(Count(test.out, "echoed"), 0) << test.out;
}

TEST(AudioTestCli, UsageErrors) {
    AudioRun run;
    // No phone is started, as the values have to be turned down before it is needed. The "-1"
    // reaches the command as a value although it begins with a dash. 0 and 65536 lie just outside
    // the valid ports, and 8 is one above the highest codec in the echo cases. Each list needs
    // three words, because the message prints the second and third.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"audio-test", "--seconds", "soon"},
          {"audio-test", "--seconds", "-1"},
          {"audio-test", "--port", "0"},
          {"audio-test", "--port", "65536"},
          {"audio-test", "--codec", "8"}})
        EXPECT_EQ(run.Cli(args).status, 2) << args[1] << " " << args[2];
}

namespace {

std::string Little(std::uint32_t value, int bytes) {
    std::string text;
    for (int i = 0; i < bytes; ++i)
        text += static_cast<char>(value >> (8 * i) & 0xFF);
    return text;
}

// A wave file's bytes: a second of silence in the format given.
std::string WaveBytes(int channels, int bits, int rate) {
    const int align = channels * bits / 8;
    const std::string samples(static_cast<std::size_t>(rate * align), '\0');
    return "RIFF" + Little(4 + 8 + 16 + 8 + samples.size(), 4) + "WAVE" + "fmt " + Little(16, 4) +
           Little(1, 2) + Little(channels, 2) + Little(rate, 4) + Little(rate * align, 4) +
           Little(align, 2) + Little(bits, 2) + "data" + Little(samples.size(), 4) + samples;
}

// True when this computer lets a program run in a network of its own, with no route at all.
bool CanRunWithoutNetwork() {
    return RunProgram("/usr/bin/unshare", {"-rn", "true"}).status == 0;
}

} // namespace

// A test that cannot send, receive, record or play fails with a message that says why, and
// counts as sent only what left.
TEST(AudioTestCli, AnUnusableSocketOrDeviceFileFailsTheRun) {
    AudioRun run;
    PhoneSim sim({"--no-tcp", "--no-discovery", "--audio-port", "0"});
    ASSERT_TRUE(sim.Ready()) << sim.Log();
    const std::string good = WaveBytes(1, 16, 8000);
    const struct {
        const char* name;
        const char* mic;      // file name in the home folder, or a path
        std::string micBytes; // written unless empty
        const char* speaker;
        const char* message; // expected on stderr, after the file's path when one is named
        bool namesFile;
    } cases[] = {
        {"missing mic", "none.pcm", "", "speaker.pcm", "No such file or directory", true},
        {"truncated wave", "cut.wav", good.substr(0, 30), "speaker.pcm", "not a whole wave file",
         true},
        {"not RIFF", "text.wav", "this is no wave file", "speaker.pcm", "not a whole wave file",
         true},
        {"stereo", "stereo.wav", WaveBytes(2, 16, 8000), "speaker.pcm", "not 8 kHz 16-bit mono",
         true},
        {"8-bit", "eight.wav", WaveBytes(1, 8, 8000), "speaker.pcm", "not 8 kHz 16-bit mono", true},
        {"16 kHz", "wide.wav", WaveBytes(1, 16, 16000), "speaker.pcm", "not 8 kHz 16-bit mono",
         true},
        {"speaker is a folder", "good.wav", good, "", "is a folder", true},
        {"speaker in a read-only folder", "good.wav", good, "locked/speaker.pcm",
         "Permission denied", true},
    };
    std::filesystem::create_directory(run.home / "locked");
    std::filesystem::permissions(run.home / "locked", std::filesystem::perms::owner_read |
                                                          std::filesystem::perms::owner_exec);
    for (const auto& c : cases) {
        // Who may write anywhere meets a folder the system keeps read-only instead.
        const bool root = geteuid() == 0;
        const std::string speaker = std::string(c.speaker) == "locked/speaker.pcm" && root
                                        ? "/sys/vortool-speaker.pcm"
                                        : run.home / c.speaker;
        const std::string mic = run.home / c.mic;
        if (!c.micBytes.empty())
            WriteWholeFile(mic, c.micBytes);
        const ProgramResult test = run.Cli({"audio-test", "--phone", "127.0.0.2", "--port",
                                            std::to_string(sim.AudioPort()), "--mic", mic,
                                            "--speaker", speaker, "--seconds", "0.5"});
        const std::string named = std::string(c.name).starts_with("speaker") ? speaker : mic;
        EXPECT_EQ(test.status, 1) << c.name << ": " << test.err;
        EXPECT_NE(test.err.find(named + ": " + c.message), std::string::npos)
            << c.name << ": " << test.err;
    }
    EXPECT_FALSE(sim.Logged("audio: start")) << "nothing started: " << sim.Log();
}

TEST(AudioTestCli, APortHeldElsewhereOrAPhoneWithoutRouteFailsTheRun) {
    AudioRun run;
    UdpPeer holder("0.0.0.0"); // binds without address reuse, as most programs do
    ASSERT_TRUE(holder.Bound());
    struct Case {
        const char* name;
        std::vector<std::string> prefix; // runs the program in a network of its own
        const char* phone;
        std::uint16_t port;
        const char* message;
    };
    std::vector<Case> cases = {
        {"port held", {}, "127.0.0.2", holder.Port(), "Could not open UDP port "},
    };
    if (CanRunWithoutNetwork())
        cases.push_back({"no route",
                         {"/usr/bin/unshare", "-rn"},
                         "192.0.2.77",
                         FreeUdpPort(),
                         "could not send to the phone 192.0.2.77 on UDP port "});
    for (const Case& c : cases) {
        std::vector<std::string> args = c.prefix;
        args.insert(args.end(), {BuiltProgram("cli/vortool-cli"), "audio-test", "--phone", c.phone,
                                 "--port", std::to_string(c.port), "--mic", run.home / "mic.pcm",
                                 "--speaker", run.home / "speaker.pcm", "--seconds", "1", "--json",
                                 "--profile", run.home / "nowhere.ini"});
        const std::string program = args.front();
        args.erase(args.begin());
        const ProgramResult test =
            RunProgram(program, args, {}, {"HOME=" + run.home.Path().string()});
        EXPECT_EQ(test.status, 1) << c.name << ": " << test.err;
        EXPECT_NE(test.err.find(c.message + std::to_string(c.port)), std::string::npos)
            << c.name << ": " << test.err;
        EXPECT_EQ(Count(test.out, "sent"), 0) << c.name << ": " << test.out;
    }
}

TEST(AudioTestCli, ACodecTheCompressionServiceLacksPointsToNoAcm) {
    AudioRun run;
    PhoneSim sim({"--no-tcp", "--no-discovery", "--audio-port", "0"});
    ASSERT_TRUE(sim.Ready() && sim.AudioPort() > 0) << sim.Log();
    ProgramResult test = run.Test(sim, {"--codec", "5", "--acm"}, "0.3");
    EXPECT_EQ(test.status, 1) << test.err;
    EXPECT_NE(test.err.find("The audio compression service has no coder for codec 5: no audio is "
                            "sent or played (--no-acm uses the codec library)\n"),
              std::string::npos)
        << test.err;
    // One object: the run's figures, as a failure with its message.
    EXPECT_TRUE(test.out.starts_with("{\"command\":\"audio-test\",\"ok\":false,\"message\":\"The "
                                     "audio compression service has no coder for codec 5"))
        << test.out;
    EXPECT_NE(test.out.find("\"sent\":"), std::string::npos) << test.out;
    EXPECT_EQ(std::count(test.out.begin(), test.out.end(), '\n'), 1) << test.out;
}

namespace {

// The faults phonesim did (its "audio-faults.txt"), by kind.
std::map<std::string, int> FaultCounts(const PhoneSim& sim) {
    std::map<std::string, int> counts;
    std::istringstream lines(sim.State("audio-faults.txt"));
    std::string kind;
    int number = 0;
    while (lines >> kind >> number)
        ++counts[kind];
    return counts;
}

// The delay phonesim adds, and how much later than that the echoes may come back on a
// loaded computer (the median of them; scheduling on loopback takes a few ms at most).
constexpr int kInjectedDelayMs = 100;
constexpr int kDelayRoomMs = 50;

struct FaultCase {
    const char* name;
    std::vector<std::string> codec;
    int packetsPerSecond;
};

void PrintTo(const FaultCase& c, std::ostream* out) {
    *out << c.name;
}

class AudioTestFaults : public ::testing::TestWithParam<FaultCase> {};

} // namespace

// Per codec, three runs at once against echoes 100 ms late: a clean one, one with every
// kind of fault among the packets of its first 1.2 s, and one with 5 % random loss and up to
// 10 ms of jitter. The
// counts are those phonesim did, exactly; the SNR under loss is the clean run's. The
// microphone hears speech with a little noise throughout, so that no two packets are alike.
TEST_P(AudioTestFaults, FiguresAreTheInjectedFaults) {
    const FaultCase& c = GetParam();
    AudioRun clean, faulty, lossy;
    ASSERT_FALSE(clean.speech.empty()) << clean.speechError;
    Pcm mic(3 * 8000 + 4000);
    std::mt19937 random(11);
    std::uniform_int_distribution<int> noise(-120, 120);
    for (std::size_t i = 0; i < mic.size(); ++i)
        mic[i] = static_cast<std::int16_t>(
            std::clamp(clean.speech[i % clean.speech.size()] + noise(random), -32768, 32767));
    for (const AudioRun* run : {&clean, &faulty, &lossy})
        WriteWholeFile(run->home / "mic.pcm", PcmBytes(mic));

    const std::vector<std::string> base = {"--no-tcp",      "--no-discovery",
                                           "--audio-port",  "0",
                                           "--audio-delay", std::to_string(kInjectedDelayMs)};
    auto with = [&](std::vector<std::string> extra) {
        extra.insert(extra.begin(), base.begin(), base.end());
        return extra;
    };
    PhoneSim cleanSim(base);
    PhoneSim faultySim(
        with({"--audio-drop", "7", "--audio-burst", "2", "--audio-reorder", "11",
              "--audio-reorder-depth", "2", "--audio-duplicate", "13", "--audio-foreign", "17",
              "--audio-stranger", "19", "--audio-fault-packets",
              std::to_string(c.packetsPerSecond * 12 / 10)}));
    PhoneSim lossySim(with({"--audio-loss", "5", "--audio-seed", "3", "--audio-jitter", "10"}));
    for (const PhoneSim* sim : {&cleanSim, &faultySim, &lossySim})
        ASSERT_TRUE(sim->Ready() && sim->AudioPort() > 0) << sim->Log();
    auto start = [&](const AudioRun& run, const PhoneSim& sim) {
        return std::async(std::launch::async, [&] { return run.Test(sim, c.codec, "3"); });
    };
    auto cleanRun = start(clean, cleanSim);
    auto faultyRun = start(faulty, faultySim);
    auto lossyRun = start(lossy, lossySim);
    const ProgramResult cleanTest = cleanRun.get(), faultyTest = faultyRun.get(),
                        lossyTest = lossyRun.get();
    for (const ProgramResult* test : {&cleanTest, &faultyTest, &lossyTest})
        ASSERT_EQ(test->status, 0) << test->err;

    const std::string& json = faultyTest.out;
    std::map<std::string, int> done = FaultCounts(faultySim);
    ASSERT_GT(done["drop"], 0) << faultySim.Log();
    EXPECT_EQ(Count(json, "lost"), done["drop"]) << json;
    EXPECT_EQ(Count(json, "reordered"), done["reorder"]) << json;
    EXPECT_EQ(Count(json, "duplicated"), done["duplicate"]) << json;
    EXPECT_EQ(Count(json, "foreign"), done["foreign"] + done["stranger"]) << json;
    EXPECT_EQ(Count(json, "echoed") + Count(json, "lost") + Count(json, "inFlight"),
              Count(json, "sent"))
        << json;
    for (const std::string* figures : {&json, &cleanTest.out, &lossyTest.out}) {
        EXPECT_GE(Count(*figures, "delayMs"), kInjectedDelayMs) << *figures;
        EXPECT_LE(Count(*figures, "delayMs"), kInjectedDelayMs + kDelayRoomMs) << *figures;
    }
    EXPECT_EQ(Count(cleanTest.out, "lost"), 0) << cleanTest.out;
    EXPECT_EQ(Count(cleanTest.out, "reordered"), 0) << cleanTest.out;
    EXPECT_EQ(Count(cleanTest.out, "foreign"), 0) << cleanTest.out;

    // Random loss with jitter: the losses the end left open are in flight, the delay varies,
    // and the codec's own distortion stays what it was.
    EXPECT_GT(std::stod(Field(lossyTest.out, "jitterMs")), 0.0) << lossyTest.out;
    const int drops = FaultCounts(lossySim)["drop"];
    EXPECT_GT(drops, 0) << lossySim.Log();
    EXPECT_LE(Count(lossyTest.out, "lost"), drops) << lossyTest.out;
    EXPECT_GE(Count(lossyTest.out, "lost") + Count(lossyTest.out, "inFlight"), drops)
        << lossyTest.out;
    if (Field(cleanTest.out, "lossless") == "true") {
        EXPECT_EQ(Field(lossyTest.out, "lossless"), "true") << lossyTest.out;
        return;
    }
    EXPECT_NEAR(std::stod(Field(lossyTest.out, "snrDb")), std::stod(Field(cleanTest.out, "snrDb")),
                1.0)
        << cleanTest.out << "\n"
        << lossyTest.out;
}

INSTANTIATE_TEST_SUITE_P(PerCodec, AudioTestFaults,
                         ::testing::Values(FaultCase{"PassThrough", {"--codec", "0"}, 100},
                                           FaultCase{"Alaw", {"--codec", "1"}, 100},
                                           FaultCase{"Ulaw", {"--codec", "2"}, 100},
                                           FaultCase{"G721", {"--codec", "3"}, 25},
                                           FaultCase{"Gsm", {"--codec", "4"}, 50},
                                           FaultCase{"G729", {"--codec", "5", "--no-vad"}, 100},
                                           FaultCase{"G7231", {"--codec", "6", "--no-vad"}, 33},
                                           FaultCase{"Ilbc", {"--codec", "7"}, 33}),
                         [](const ::testing::TestParamInfo<FaultCase>& param) {
                             return param.param.name;
                         });

// The VAD's repeated frames and the silence after the speech: every packet lost among them
// is counted lost, where it was, and none as reordered.
TEST(AudioTestCli, LossesAmongEqualFramesAreNotReorderings) {
    AudioRun run;
    ASSERT_FALSE(run.speech.empty()) << run.speechError;
    PhoneSim sim({"--no-tcp", "--no-discovery", "--audio-port", "0", "--audio-drop", "10",
                  "--audio-fault-packets", "250"});
    ASSERT_TRUE(sim.Ready()) << sim.Log();
    const ProgramResult test = run.Test(sim, {"--codec", "5", "--vad"}, "3.5");
    ASSERT_EQ(test.status, 0) << test.err;
    EXPECT_EQ(Count(test.out, "lost"), FaultCounts(sim)["drop"]) << test.out;
    EXPECT_EQ(Count(test.out, "reordered"), 0) << test.out;
    EXPECT_EQ(Count(test.out, "duplicated"), 0) << test.out;
}
