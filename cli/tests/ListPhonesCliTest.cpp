// vortool-cli list-phones against the phone simulator.
#include "testsupport/CliRunner.h"
#include "testsupport/LinkTestSupport.h"
#include "testsupport/PhoneSim.h"
#include "testsupport/UdpPeer.h"

#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sstream>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

// Runs the built list-phones command on loopback and checks its output, exit status and error
// text. Each test makes a CliRound, whose ports reach the program through the profile and, where a
// simulator takes part, the simulator through its arguments, so both sides meet on the same ports.
// A simulator has to report Ready before the program starts, or the probe could go out before it
// listens. Run returns once the program has ended; the flood and interrupt tests start it in the
// background instead, because they must act while it is still waiting for answers.
struct CliRound {
    int probe = FreeUdpPort();
    int answer1 = FreeUdpPort();
    int answer2 = FreeUdpPort();
    ScratchDir home;

    // Two phones (127.0.0.2 and 127.0.0.3), the second answer port for both.
    std::vector<std::string> SimArgs() const {
        // The simulator answers on the second port only, which leaves the first one free for a
        // test to occupy. The number holds a comma and quotes so that the CSV and JSON escaping is
        // exercised.
        return {"--probe-port",  std::to_string(probe),
                "--answer-port", std::to_string(answer2),
                "--phones",      "2",
                "--number",      "8001, desk \"A\"",
                "--firmware",    "VA350 SIP 1.2"};
    }
    // The profile of the test's ports, with more lines when given.
    std::string Profile(const std::string& more = "") const {
        // Opening the stream truncates the file, so extra lines last only until the next call.
        // They follow the [ListPhones] keys and therefore need a section header of their own. The
        // temporary stream closes at the end of its statement, so the text is written before the
        // path is returned.
        const std::string profile = home / "profile.ini";
        std::ofstream(profile) << "[Peer]\nLocalAddress=127.0.0.1\n[ListPhones]\nProbePort="
                               << probe << "\nAnswerPort1=" << answer1
                               << "\nAnswerPort2=" << answer2 << "\n"
                               << more;
        return profile;
    }
    ProgramResult Run(const std::vector<std::string>& extra, const char* wait = "0.7",
                      const std::string& moreProfile = "") const {
        Profile(moreProfile);
        std::vector<std::string> args = {"list-phones", "--wait", wait};
        args.insert(args.end(), extra.begin(), extra.end());
        return RunCli(home, args);
    }
};

constexpr std::size_t kRecordSize = 64;
// Data rows only: with the CSV header a full list has 4097 lines.
constexpr std::size_t kRowLimit = 4096;

std::vector<std::uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

// Checks the condition before each sleep of 10 ms, up to 500 times. The time the condition itself
// takes is not counted, so the limit is five seconds or somewhat more.
bool WaitFor(const std::function<bool()>& condition) {
    for (int waited = 0; waited < 5000; waited += 10) {
        if (condition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// A final newline adds no empty line: "a\nb\n" gives two lines and empty text gives none. The row
// counts in the tests rely on this.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

} // namespace

TEST(CliListPhones, TableCsvAndJson) {
    CliRound round;
    PhoneSim sim(round.SimArgs());
    ASSERT_TRUE(sim.Ready()) << sim.Log();

    ProgramResult table = round.Run({});
    EXPECT_EQ(table.status, 0) << table.err;
    const std::vector<std::string> rows = Lines(table.out);
    // The header and one row for each of the two phones; the assertion also guards the indexing
    // below.
    ASSERT_EQ(rows.size(), 3u) << table.out;
    EXPECT_EQ(rows[0], "IP Address  Mac Address        Type & Version  IP Type  Protocol  "
                       "Phone Number    Log on  Busy  Answers");
    EXPECT_EQ(rows[1], "127.0.0.2   02-5a-c3-00-00-01  VA350 SIP 1.2   dhcp     sip       "
                       "8001, desk \"A\"  Yes     No    1");
    // The first 31 characters are the address column (12 with its padding) and the MAC column
    // (19), the parts in which the two phones must differ.
    EXPECT_EQ(rows[2].substr(0, 31), "127.0.0.3   02-5a-c3-00-00-02  ");

    ProgramResult csv = round.Run({"--csv"});
    EXPECT_EQ(csv.status, 0) << csv.err;
    // The field with the comma is put in quotes and its inner quotes are doubled, so desk "A" ends
    // in three quotes. Comparing the whole text also fixes the order of the rows.
    EXPECT_EQ(
        csv.out,
        "IP Address,Mac Address,Type & Version,IP Type,Protocol,Phone Number,Log on,Busy,Answers\n"
        "127.0.0.2,02-5a-c3-00-00-01,VA350 SIP 1.2,dhcp,sip,\"8001, desk \"\"A\"\"\",Yes,No,1\n"
        "127.0.0.3,02-5a-c3-00-00-02,VA350 SIP 1.2,dhcp,sip,\"8001, desk \"\"A\"\"\",Yes,No,1\n");

    ProgramResult json = round.Run({"--json"});
    EXPECT_EQ(json.status, 0) << json.err;
    const std::vector<std::string> objects = Lines(json.out);
    // JSON output has one object per line and no header, hence two lines where the table has
    // three.
    ASSERT_EQ(objects.size(), 2u) << json.out;
    EXPECT_EQ(objects[0], "{\"command\":\"list-phones\",\"ok\":true,\"address\":\"127.0.0.2\","
                          "\"mac\":\"02-5a-c3-00-00-01\",\"firmware\":\"VA350 SIP 1.2\",\"ipType\":"
                          "\"dhcp\",\"protocol\":\"sip\",\"phoneNumber\":\"8001, desk \\\"A\\\"\","
                          "\"loggedOn\":true,\"busy\":false,\"answers\":1}");
    EXPECT_NE(objects[1].find("\"address\":\"127.0.0.3\""), std::string::npos);
}

TEST(CliListPhones, NoAnswerIsNoFailure) {
    CliRound round; // no simulator listens on its probe port
    ProgramResult run = round.Run({});
    EXPECT_EQ(run.status, 0) << run.err;
    // With no rows the table leaves out even its header, and the notice goes to stderr, so a
    // script reading stdout gets nothing. The CSV below differs: it keeps its header.
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("No phone answered within 0.7 s"), std::string::npos) << run.err;
    ProgramResult csv = round.Run({"--csv"});
    EXPECT_EQ(csv.status, 0);
    EXPECT_EQ(Lines(csv.out).size(), 1u) << "the header alone";
}

TEST(CliListPhones, ATakenAnswerPortFailsTheCommand) {
    CliRound round;
    PhoneSim sim(round.SimArgs());
    ASSERT_TRUE(sim.Ready()) << sim.Log();
    const int holder = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in own{};
    own.sin_family = AF_INET;
    own.sin_port = htons(static_cast<std::uint16_t>(round.answer1));
    own.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port must be taken before the program starts and stay taken until it has ended, which is
    // why the socket is closed only after Run returns.
    ASSERT_EQ(bind(holder, reinterpret_cast<sockaddr*>(&own), sizeof own), 0);
    ProgramResult run = round.Run({});
    close(holder);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(
        run.err.find("Could not listen for answers on UDP port " + std::to_string(round.answer1)),
        std::string::npos)
        << run.err;
    // The other listener still heard both phones.
    EXPECT_EQ(Lines(run.out).size(), 3u) << run.out;
}

TEST(CliListPhones, UsageErrors) {
    CliRound round;
    EXPECT_EQ(round.Run({"--json", "--csv"}).status, 2);
    // Not a number, negative, too large and empty: each is a usage error with status 2, apart from
    // the 1 of a command that failed while running.
    for (const char* wait : {"soon", "-1", "3601", ""})
        EXPECT_EQ(round.Run({}, wait).status, 2) << wait;
}

namespace {

// A discovery answer of 64 bytes from 10.1.2.3 with these texts (cut to their fields).
std::string Record(const std::string& firmware, const std::string& number, unsigned mac = 1) {
    // Starts as all zeros, so whatever the texts do not fill stays zero. The address takes bytes 0
    // to 3, the firmware 10 to 39 and the number 40 to 59.
    std::string record(kRecordSize, '\0');
    record.replace(0, 4, "\x0A\x01\x02\x03");
    record[9] = static_cast<char>(mac & 0xFF);
    // Bytes 8 and 9 take the low 16 bits of mac, high byte first: 258 gives 1 and 2. Values 65536
    // apart give the same bytes.
    record[8] = static_cast<char>(mac >> 8 & 0xFF);
    // As many bytes are replaced as are put in, so the record keeps its 64 bytes and the number
    // stays at offset 40. A firmware text of 30 characters or more leaves no zero byte after it.
    record.replace(10, std::min<std::size_t>(firmware.size(), 30), firmware.substr(0, 30));
    record.replace(40, std::min<std::size_t>(number.size(), 20), number.substr(0, 20));
    return record;
}

} // namespace

// Phone texts are in the phone's code page and may hold anything a host on the network
// cares to send: every output is UTF-8, and no control character reaches it raw.
TEST(CliListPhones, PhoneTextsAreConvertedAndTheirControlsShownVisibly) {
    const struct {
        const char* name;
        const char* codePage; // [Ui] CodePage=
        std::string firmware, number;
        std::array<std::string, 2> table; // the firmware and number as the table shows them
        std::string json;                 // the two fields as --json writes them
    } cases[] = {
        {"Windows-1252",
         "",
         "Caf\xE9 1.0",
         "\x80 5",
         {"Caf\xC3\xA9 1.0", "\xE2\x82\xAC 5"},
         "\"firmware\":\"Caf\xC3\xA9 1.0\",\"ipType\":\"static\",\"protocol\":\"h323\","
         "\"phoneNumber\":\"\xE2\x82\xAC 5\""},
        {"GBK",
         "GBK",
         "\xD6\xD0\xCE\xC4",
         "8001",
         {"\xE4\xB8\xAD\xE6\x96\x87", "8001"},
         "\"firmware\":\"\xE4\xB8\xAD\xE6\x96\x87\",\"ipType\":\"static\",\"protocol\":\"h323\","
         "\"phoneNumber\":\"8001\""},
        {"clipboard write, title, clear, forged row",
         "",
         "A\x1B]52;c;SGk=\x07\x1B]0;t\x07",
         "\x1B[2J\n10.9.9.9\r\x9D",
         {"A\\x1b]52;c;SGk=\\x07\\x1b]0;t\\x07", "\\x1b[2J\\n10.9.9.9\\r\\x9d"},
         "\"firmware\":\"A\\u001b]52;c;SGk=\\u0007\\u001b]0;t\\u0007\",\"ipType\":\"static\","
         "\"protocol\":\"h323\",\"phoneNumber\":\"\\u001b[2J\\n10.9.9.9\\r\\u009d\""},
    };
    for (const auto& c : cases) {
        CliRound round;
        // The answer comes from the given record instead of the simulator's options, and goes to
        // the first answer port.
        PhoneSim sim({"--probe-port", std::to_string(round.probe), "--answer-port",
                      std::to_string(round.answer1)},
                     {{"discovery.bin", Record(c.firmware, c.number)}});
        ASSERT_TRUE(sim.Ready()) << sim.Log();
        const std::string codePage = std::string("[Ui]\nCodePage=") + c.codePage + "\n";
        ProgramResult table = round.Run({}, "0.7", codePage);
        EXPECT_EQ(table.status, 0) << table.err;
        const std::vector<std::string> rows = Lines(table.out);
        // The forged-row case has a newline in its number; printed raw, it would make a third line
        // here.
        ASSERT_EQ(rows.size(), 2u) << c.name << ": " << table.out;
        for (const std::string& shown : c.table)
            EXPECT_NE(rows[1].find("  " + shown + "  "), std::string::npos)
                << c.name << ": " << rows[1];
        ProgramResult csv = round.Run({"--csv"}, "0.7", codePage);
        EXPECT_EQ(Lines(csv.out).size(), 2u) << c.name << ": " << csv.out;
        // The newline is not in this list because it rightly ends each row; the line counts cover
        // it.
        for (char control : {'\x1B', '\x07', '\r'}) {
            EXPECT_EQ(table.out.find(control), std::string::npos) << c.name;
            EXPECT_EQ(csv.out.find(control), std::string::npos) << c.name;
        }
        ProgramResult json = round.Run({"--json"}, "0.7", codePage);
        EXPECT_NE(json.out.find(c.json), std::string::npos) << c.name << ": " << json.out;
    }
}

// A flood of answers from a host that is no phone: identical ones share a row, and at most
// 4096 rows are kept, the rest counted.
TEST(CliListPhones, AFloodOfAnswersIsCountedWithinTheRowLimit) {
    CliRound round;
    BackgroundProgram cli(BuiltProgram("cli/vortool-cli"),
                          {"list-phones", "--wait", "3", "--csv", "--profile", round.Profile()},
                          {"HOME=" + round.home.Path().string()});
    UdpPeer flood("127.0.0.5");
    ASSERT_TRUE(flood.Bound());
    const std::vector<std::uint8_t> same = Bytes(Record("same", "1", 0));
    // Sends until the program exits, so it does not matter when the program begins to listen.
    // Every fourth datagram is the identical one; the others carry n in their MAC bytes and so
    // differ from each other.
    for (unsigned n = 1; cli.Wait(0) < 0; ++n) {
        flood.SendTo(kLoopback, static_cast<std::uint16_t>(round.answer1),
                     n % 4 ? Bytes(Record("flood", "2", n)) : same);
        // A short pause every 64 datagrams gives the program time to empty its socket buffer.
        if (n % 64 == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(cli.Wait(0), 0) << cli.Err();
    const std::vector<std::string> rows = Lines(cli.Out());
    ASSERT_EQ(rows.size(), 1 + kRowLimit) << cli.Err();
    std::size_t sameCount = 0;
    for (const std::string& row : rows)
        if (row.find(",same,") != std::string::npos)
            sameCount = std::stoul(row.substr(row.rfind(',') + 1));
    // A loose bound, since UDP may drop any number of the datagrams sent.
    EXPECT_GT(sameCount, 100u) << "the repeated answer is one row, counted";
    EXPECT_NE(cli.Err().find(" more different answers were left out (at most 4096 rows)"),
              std::string::npos)
        << cli.Err();
}

// Ctrl+C ends the wait: the answers that came are printed, and the status says it was
// interrupted.
TEST(CliListPhones, AnInterruptPrintsWhatCame) {
    CliRound round;
    PhoneSim sim(round.SimArgs());
    ASSERT_TRUE(sim.Ready()) << sim.Log();
    BackgroundProgram cli(BuiltProgram("cli/vortool-cli"),
                          {"list-phones", "--wait", "60", "--profile", round.Profile()},
                          {"HOME=" + round.home.Path().string()});
    // The log shows that the second phone has sent its answer, not that the program has received
    // it.
    ASSERT_TRUE(WaitFor([&] { return sim.Logged("discovery: 127.0.0.3 answered"); })) << sim.Log();
    // The answers are on their way over loopback; give them their moment.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_TRUE(cli.Signal(SIGINT));
    // 130 is 128 plus SIGINT's number 2. The limit of 5 seconds is far below the 60 of --wait, so
    // only the signal can have ended the run in time.
    EXPECT_EQ(cli.Wait(5000), 130) << cli.Err();
    EXPECT_EQ(Lines(cli.Out()).size(), 3u) << cli.Out();
}
