// The answer a phone sends to the discovery probe, and the texts List Phones shows for it.
// The record is 64 bytes: the phone's address (4), MAC address (6), firmware type and
// version (30), phone number (20), then one byte each for the address mode, logged on,
// busy and protocol. Texts end at a zero byte or at their field's end.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

inline constexpr std::size_t kPhoneAnswerSize = 64;

struct PhoneListColumn {
    const char* heading;
    int width; // pixels
};

// The columns of the phone list, in order.
inline constexpr std::array<PhoneListColumn, 8> kPhoneListColumns = {{
    {"IP Address", 130},
    {"Mac Address", 160},
    {"Type & Version", 200},
    {"IP Type", 80},
    {"Protocol", 80},
    {"Phone Number", 140},
    {"Log on", 70},
    {"Busy", 60},
}};

struct PhoneAnswer {
    std::string address;     // "192.168.1.10"
    std::string mac;         // "02-5a-c3-00-00-01"
    std::string firmware;    // type and version, in the phone's code page
    std::string ipType;      // "static", "dhcp", "pppoe", "modem" or "mode N"
    std::string protocol;    // "h323", "sip", ... or "others"
    std::string phoneNumber; // in the phone's code page
    std::string loggedOn;    // "Yes" or "No"
    std::string busy;        // "Yes" or "No"

    // The texts in the order of kPhoneListColumns.
    std::array<std::string, 8> Columns() const;
};

// The answer in the first 64 bytes of a datagram; nothing when it is shorter.
std::optional<PhoneAnswer> DecodePhoneAnswer(const std::uint8_t* bytes, std::size_t n);
