// The phones' answer to the discovery probe. phonesim joins the group 224.1.2.5 on the
// probe port, on the interface of its own address, and answers every "Hello, world!" with
// one record per simulated phone, sent from that phone's address to the prober's address
// on each answer port. Phone i (from 0) has the address --address + i.
//   discovery.bin  when the state folder holds it, the record every phone sends, as it is
// Otherwise the 64-byte record is built from the options.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

struct DiscoveryOptions {
    bool enabled = true;
    int probePort = 1025;
    std::vector<int> answerPorts; // none given: 1030
    int phones = 1;
    std::string mac; // "": 02-5a-c3-00-00-NN, NN the phone's number from 1
    std::string firmware = "phonesim";
    std::string number;
    int ipMode = 1; // dhcp
    int loggedOn = 1;
    int busy = 0;
    int protocol = 1;    // sip
    int answerSize = -1; // 0 and more: the record cut, or padded with zeros, to this size
};

class DiscoveryResponder {
public:
    DiscoveryResponder(DiscoveryOptions options, std::filesystem::path stateFolder, int stopFd);
    ~DiscoveryResponder();
    // Joins the group and opens the phones' sockets; false with a message in error.
    bool Start(const std::string& address, std::string& error);

private:
    void Run();
    void Answer(std::uint32_t prober);
    std::vector<std::uint8_t> Record(std::size_t phone) const;

    DiscoveryOptions m_options;
    std::filesystem::path m_folder;
    int m_stopFd;
    int m_listener = -1;
    std::vector<std::uint8_t> m_mac;
    std::vector<std::uint8_t> m_storedRecord; // discovery.bin, when there is one
    bool m_hasStoredRecord = false;
    std::vector<std::uint32_t> m_phoneAddresses; // network byte order
    std::vector<int> m_phoneSockets;
    std::thread m_thread;
};
