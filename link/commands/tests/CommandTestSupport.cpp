/*
 * Sets up what a command runs in: link and context share the fixture's profile, prompt and
 * progress, so what a test writes or queues there is what the command meets. Start must run before
 * a command that talks to the phone, since it creates the simulator and writes its address and
 * port to the profile.
 */
#include "link/commands/tests/CommandTestSupport.h"

#include "link/PhoneLink.h"

#include <cstdio>
#include <fstream>
#include <sstream>

// Members initialise in declaration order, so link exists before context dereferences it.
CommandTest::CommandTest()
    : link(std::make_unique<CPhoneLink>(profile, prompt, progress)), context{*link,    profile,
                                                                             settings, prompt,
                                                                             progress, {},
                                                                             {}} {
    // Erase pauses are recorded instead of waited out.
    context.pause = [this](int ms) { pauses.push_back(ms); };
}

CommandTest::~CommandTest() = default;

void CommandTest::Start(const std::vector<std::string>& args, const PhoneSim::Files& seeds) {
    sim = std::make_unique<PhoneSim>(args, seeds);
    // A failed ASSERT returns from Start only; the calling test runs on.
    ASSERT_TRUE(sim->Ready()) << sim->Log();
    profile.WriteProfileInt("Peer", "IPAddress", 0x7F000002);
    profile.WriteProfileInt("Peer", "LoaderPort", sim->Port());
    profile.WriteProfileInt("Comm", "Type", 1);
}

std::string CommandTest::File(const std::string& name, const std::string& bytes) {
    const std::string path = scratch / name;
    // The temporary stream closes at the end of this statement, so the bytes are written before a
    // command opens the path.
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
