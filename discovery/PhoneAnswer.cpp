#include "discovery/PhoneAnswer.h"

#include <cstdio>
#include <cstring>

namespace {

// Offsets in the record.
constexpr std::size_t kAddress = 0, kMac = 4, kFirmware = 10, kFirmwareSize = 30, kNumber = 40,
                      kNumberSize = 20, kIpType = 60, kLoggedOn = 61, kBusy = 62, kProtocol = 63;

constexpr const char* kIpTypes[] = {"static", "dhcp", "pppoe", "modem"};
constexpr const char* kProtocols[] = {"h323", "sip", "mgcp", "n2p", "iax2", "wp", "epn"};

std::string FieldText(const std::uint8_t* field, std::size_t size) {
    const void* end = std::memchr(field, 0, size);
    const std::size_t length =
        end ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(end) - field) : size;
    return std::string(reinterpret_cast<const char*>(field), length);
}

std::string YesNo(std::uint8_t value) {
    return value == 1 ? "Yes" : "No";
}

} // namespace

std::array<std::string, 8> PhoneAnswer::Columns() const {
    return {address, mac, firmware, ipType, protocol, phoneNumber, loggedOn, busy};
}

std::optional<PhoneAnswer> DecodePhoneAnswer(const std::uint8_t* bytes, std::size_t n) {
    if (n < kPhoneAnswerSize)
        return std::nullopt;
    PhoneAnswer answer;
    char text[32];
    const std::uint8_t* a = bytes + kAddress;
    std::snprintf(text, sizeof text, "%d.%d.%d.%d", a[0], a[1], a[2], a[3]);
    answer.address = text;
    const std::uint8_t* m = bytes + kMac;
    std::snprintf(text, sizeof text, "%02x-%02x-%02x-%02x-%02x-%02x", m[0], m[1], m[2], m[3], m[4],
                  m[5]);
    answer.mac = text;
    answer.firmware = FieldText(bytes + kFirmware, kFirmwareSize);
    answer.phoneNumber = FieldText(bytes + kNumber, kNumberSize);
    // The record names no text for the higher address modes; their number is shown.
    const std::uint8_t mode = bytes[kIpType];
    answer.ipType = mode < std::size(kIpTypes) ? kIpTypes[mode] : "mode " + std::to_string(mode);
    const std::uint8_t protocol = bytes[kProtocol];
    answer.protocol = protocol < std::size(kProtocols) ? kProtocols[protocol] : "others";
    answer.loggedOn = YesNo(bytes[kLoggedOn]);
    answer.busy = YesNo(bytes[kBusy]);
    return answer;
}
