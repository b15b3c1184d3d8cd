#include "link/commands/tests/CommandTestSupport.h"

#include "link/PhoneLink.h"

#include <cstdio>
#include <fstream>
#include <sstream>

CommandTest::CommandTest()
    : link(std::make_unique<CPhoneLink>(profile, prompt, progress)), context{*link,    profile,
                                                                             settings, prompt,
                                                                             progress, {},
                                                                             {}} {
    context.pause = [this](int ms) { pauses.push_back(ms); };
}

CommandTest::~CommandTest() = default;

void CommandTest::Start(const std::vector<std::string>& args, const PhoneSim::Files& seeds) {
    sim = std::make_unique<PhoneSim>(args, seeds);
    ASSERT_TRUE(sim->Ready()) << sim->Log();
    profile.WriteProfileInt("Peer", "IPAddress", 0x7F000002);
    profile.WriteProfileInt("Peer", "LoaderPort", sim->Port());
    profile.WriteProfileInt("Comm", "Type", 1);
}

std::string CommandTest::File(const std::string& name, const std::string& bytes) {
    const std::string path = scratch / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

std::string CommandTest::Read(const std::string& path) const {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::vector<std::string> CommandTest::Statuses(const std::string& prefix) const {
    std::vector<std::string> found;
    for (const std::string& status : progress.Statuses())
        if (status.starts_with(prefix))
            found.push_back(status);
    return found;
}

std::string HexText(const std::string& data) {
    std::string text;
    for (std::size_t at = 0; at < data.size(); at += 16) {
        const std::size_t n = std::min<std::size_t>(16, data.size() - at);
        unsigned sum = static_cast<unsigned>(n + (at >> 8) + (at & 0xFF));
        char line[64];
        std::snprintf(line, sizeof line, ":%02X%04X00", static_cast<unsigned>(n),
                      static_cast<unsigned>(at));
        text += line;
        for (std::size_t i = 0; i < n; ++i) {
            const auto byte = static_cast<unsigned char>(data[at + i]);
            sum += byte;
            std::snprintf(line, sizeof line, "%02X", byte);
            text += line;
        }
        std::snprintf(line, sizeof line, "%02X\r\n", (0x100 - (sum & 0xFF)) & 0xFF);
        text += line;
    }
    return text + ":00000001FF\r\n";
}

::testing::AssertionResult SameBytes(const std::string& actual, const std::string& expected) {
    if (actual == expected)
        return ::testing::AssertionSuccess();
    std::size_t at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at])
        ++at;
    return ::testing::AssertionFailure() << actual.size() << " bytes instead of " << expected.size()
                                         << ", first difference at " << at;
}
