// A discovery round against the phone simulator, on loopback with ports of the test's own.
#include "discovery/PhoneDiscovery.h"

#include "platform/Profile.h"
#include "testsupport/LinkTestSupport.h"
#include "testsupport/PhoneSim.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

struct Round {
    DiscoveryPorts ports;
    Round() {
        ports.probe = FreeUdpPort();
        ports.answers = {FreeUdpPort(), FreeUdpPort()};
    }
    // phonesim's switches for these ports, answering on the given answer ports.
    std::vector<std::string> SimArgs(std::initializer_list<int> answerPorts,
                                     std::vector<std::string> more = {}) const {
        std::vector<std::string> args = {"--probe-port", std::to_string(ports.probe)};
        for (int which : answerPorts)
            args.insert(args.end(), {"--answer-port", std::to_string(ports.answers[which])});
        args.insert(args.end(), more.begin(), more.end());
        return args;
    }
};

LocalAddresses LoopbackComputer() {
    MemoryProfile profile;
    profile.WriteProfileString("Peer", "LocalAddress", "127.0.0.1");
    return ComputerAddresses(profile);
}

std::vector<std::string> Addresses(const std::vector<PhoneAnswer>& answers) {
    std::vector<std::string> addresses;
    for (const PhoneAnswer& answer : answers)
        addresses.push_back(answer.address);
    std::sort(addresses.begin(), addresses.end());
    return addresses;
}

} // namespace

TEST(PhoneDiscovery, TwoPhonesAnswerOnce) {
    Round round;
    PhoneSim sim(round.SimArgs({0}, {"--phones", "2", "--number", "8001"}));
    ASSERT_TRUE(sim.Ready()) << sim.Log();
    CPhoneAnswerList list;
    CPhoneDiscovery discovery(&list, LoopbackComputer(), round.ports);
    ASSERT_TRUE(discovery.Start());
    ASSERT_TRUE(list.WaitForAnswers(2, 5000)) << sim.Log();
    EXPECT_FALSE(list.WaitForAnswers(3, 300));
    const std::vector<PhoneAnswer> answers = list.Answers();
    EXPECT_EQ(Addresses(answers), (std::vector<std::string>{"127.0.0.2", "127.0.0.3"}));
    for (const PhoneAnswer& answer : answers) {
        EXPECT_EQ(answer.mac,
                  answer.address == "127.0.0.2" ? "02-5a-c3-00-00-01" : "02-5a-c3-00-00-02");
        EXPECT_EQ(answer.phoneNumber, "8001");
        EXPECT_EQ(answer.firmware, "phonesim");
    }
    EXPECT_TRUE(discovery.FailedListeners().empty());
    EXPECT_TRUE(sim.Logged("discovery: probe from 127.0.0.1:" + std::to_string(round.ports.probe)));
}

TEST(PhoneDiscovery, APhoneAnsweringOnBothPortsIsCountedTwiceAndRefreshAsksAgain) {
    Round round;
    PhoneSim sim(round.SimArgs({0, 1}, {"--ip-mode", "2", "--protocol", "9", "--logged-on", "2"}));
    ASSERT_TRUE(sim.Ready()) << sim.Log();
    CPhoneAnswerList list;
    CPhoneDiscovery discovery(&list, LoopbackComputer(), round.ports);
    ASSERT_TRUE(discovery.Start());
    ASSERT_TRUE(list.WaitForAnswers(2, 5000)) << sim.Log();
    EXPECT_FALSE(list.WaitForAnswers(3, 300));
    // The same answer twice is one row, counted twice.
    ASSERT_EQ(list.Rows().size(), 1u);
    EXPECT_EQ(list.Rows()[0].count, 2u);
    for (const PhoneAnswer& answer : list.Answers()) {
        EXPECT_EQ(answer.address, "127.0.0.2");
        EXPECT_EQ(answer.ipType, "pppoe");
        EXPECT_EQ(answer.protocol, "others");
        EXPECT_EQ(answer.loggedOn, "No");
    }
    list.Clear();
    ASSERT_TRUE(discovery.Probe());
    EXPECT_TRUE(list.WaitForAnswers(2, 5000)) << sim.Log();
}

TEST(PhoneDiscovery, AnswersThatHoldNoWholeRecordOrDoNotFitAreDropped) {
    struct Case {
        const char* size;
        std::size_t expected;
    };
    const Case cases[] = {{"0", 0}, {"63", 0}, {"64", 1}, {"100", 1}, {"1400", 1}, {"1500", 0}};
    for (const Case& c : cases) {
        Round round;
        PhoneSim sim(round.SimArgs({0}, {"--answer-size", c.size}));
        ASSERT_TRUE(sim.Ready()) << sim.Log();
        CPhoneAnswerList list;
        CPhoneDiscovery discovery(&list, LoopbackComputer(), round.ports);
        ASSERT_TRUE(discovery.Start());
        ASSERT_TRUE(sim.Logged(std::string("answered ") + c.size + " bytes")) << sim.Log();
        if (c.expected) {
            EXPECT_TRUE(list.WaitForAnswers(c.expected, 5000)) << c.size;
        }
        EXPECT_FALSE(list.WaitForAnswers(c.expected + 1, 300)) << c.size;
        // A dropped answer keeps the listener going.
        EXPECT_TRUE(discovery.FailedListeners().empty()) << c.size;
    }
}

TEST(PhoneDiscovery, AStoredRecordIsSentAsItIs) {
    std::string record(64, '\0');
    record.replace(0, 4, "\x0A\x01\x02\x03");
    record.replace(10, 30, std::string(30, 'T'));
    record[63] = 6;
    Round round;
    PhoneSim sim(round.SimArgs({1}), {{"discovery.bin", record}});
    ASSERT_TRUE(sim.Ready()) << sim.Log();
    CPhoneAnswerList list;
    CPhoneDiscovery discovery(&list, LoopbackComputer(), round.ports);
    ASSERT_TRUE(discovery.Start());
    ASSERT_TRUE(list.WaitForAnswers(1, 5000)) << sim.Log();
    const PhoneAnswer answer = list.Answers()[0];
    EXPECT_EQ(answer.address, "10.1.2.3");
    EXPECT_EQ(answer.firmware, std::string(30, 'T'));
    EXPECT_EQ(answer.protocol, "epn");
    EXPECT_EQ(answer.ipType, "static");
}

TEST(PhoneDiscovery, AListenerWhosePortIsTakenIsReported) {
    Round round;
    // A socket that allows no reuse holds the second answer port.
    const int holder = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in own{};
    own.sin_family = AF_INET;
    own.sin_port = htons(round.ports.answers[1]);
    own.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(holder, reinterpret_cast<sockaddr*>(&own), sizeof own), 0);
    CPhoneAnswerList list;
    CPhoneDiscovery discovery(&list, LoopbackComputer(), round.ports);
    EXPECT_TRUE(discovery.Start());
    discovery.Stop();
    EXPECT_EQ(discovery.FailedListeners(), (std::vector<std::uint16_t>{round.ports.answers[1]}));
    close(holder);
}

TEST(PhoneDiscovery, PortsFromTheProfile) {
    MemoryProfile profile;
    DiscoveryPorts ports = DiscoveryPortsFromProfile(profile);
    EXPECT_EQ(ports.probe, 1025);
    EXPECT_EQ(ports.answers, (std::array<std::uint16_t, 2>{1030, 61030}));
    profile.WriteProfileInt("ListPhones", "ProbePort", 5000);
    profile.WriteProfileInt("ListPhones", "AnswerPort1", 0);     // no port: the default
    profile.WriteProfileInt("ListPhones", "AnswerPort2", 70000); // no port: the default
    ports = DiscoveryPortsFromProfile(profile);
    EXPECT_EQ(ports.probe, 5000);
    EXPECT_EQ(ports.answers, (std::array<std::uint16_t, 2>{1030, 61030}));
    profile.WriteProfileInt("ListPhones", "AnswerPort2", 65535);
    EXPECT_EQ(DiscoveryPortsFromProfile(profile).answers[1], 65535);
}
