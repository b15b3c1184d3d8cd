#include "settings/dialogs/PhoneSettingsFields.h"

#include "res/PhoneSettingsDialogResource.h"

namespace {

using enum SettingFieldKind;
using namespace phone_settings_ids;

// The 64-bit parameters keep the shift of a first number above 127 from overflowing a 32-bit int.
// Ip(192, 168, 1, 100) gives 3232235876.
constexpr std::int64_t Ip(std::int64_t a, std::int64_t b, std::int64_t c, std::int64_t d) {
    return a << 24 | b << 16 | c << 8 | d;
}

// An index into the codec list, counted from 0, so it has to change if the entries there are
// reordered.
constexpr int kCodecDefault = 5; // iLBC

// These defaults differ from the builder's for "TimeZone", "UseHighRate", "UseVAD",
// "UseAEC", "VlanID" and the codecs; each applies where it is written.
constexpr SettingField kFields[] = {
    {kMacEdits[0], "Mac1", Text, 0, 4, 0, "0x02"},
    {kMacEdits[1], "Mac2", Text, 0, 4, 0, "0x5a"},
    {kMacEdits[2], "Mac3", Text, 0, 4, 0, "0xc3"},
    {kMacEdits[3], "Mac4", Text, 0, 4, 0, "0x00"},
    {kMacEdits[4], "Mac5", Text, 0, 4, 0, "0x00"},
    {kMacEdits[5], "Mac6", Text, 0, 4, 0, "0x00"},
    {IDC_HANDSET_INPUT, "MicVol", Slider, 0, 15, 10},
    {IDC_HANDSET_OUTPUT, "SpkVol", Slider, 0, 31, 20},
    {IDC_AUDIO_FRAMES, "G7231Frames", Number, 0, 8, 1},
    {IDC_PASSWORD, "Password", Text, 0, 16, 0, "", SettingFieldDefault::Shipped},
    {IDC_PPP_ID, "PPPoEID", Text, 0, 40},
    {IDC_PPP_PIN, "PPPoEPin", Text, 0, 24},
    {IDC_UPGRADE_ADDR, "UpgradeAddr", Text, 0, 32},
    {IDC_HIGH_RATE, "UseHighRate", Check, 0, 0, 1},
    {IDC_VAD, "UseVAD", Check, 0, 0, 1},
    {IDC_AGC, "UseAGC", Check},
    {IDC_AEC, "UseAEC", Check, 0, 0, 1},
    {IDC_DAYLIGHT, "UseDaylight", Check},
    {IDC_JITTER_SIZE, "JitterSize", Number, 0, 33},
    {kCodecLists[0], "Codec1", Choice, 0, 0, kCodecDefault},
    {kCodecLists[1], "Codec2", Choice, 0, 0, kCodecDefault},
    {kCodecLists[2], "Codec3", Choice, 0, 0, kCodecDefault},
    {kCodecLists[3], "Codec4", Choice, 0, 0, kCodecDefault},
    {kCodecLists[4], "Codec5", Choice, 0, 0, kCodecDefault},
    {kCodecLists[5], "Codec6", Choice, 0, 0, kCodecDefault},
    {IDC_ILBC_PAYLOAD, "IlbcPayload", Number, 0, 255},
    {IDC_VLAN_SUPPORT, "VlanEnable", Check},
    {IDC_VLAN_ID, "VlanID", Number, 0, 4095, 60},
    {IDC_LOCAL_IP, "LocalIP", Address, 0, 0, Ip(192, 168, 1, 100)},
    {IDC_SUBNET_MASK, "SubnetMask", Address, 0, 0, Ip(255, 255, 255, 0)},
    {IDC_ROUTER_IP, "RouterIP", Address, 0, 0, Ip(192, 168, 1, 1)},
    {IDC_DNS_IP, "DnsIP", Address, 0, 0, Ip(192, 168, 1, 1)},
    {IDC_DNS_IP2, "DnsIP2", Address},
    {IDC_SNTP_IP, "SntpIP", Address, 0, 0, 0, "", SettingFieldDefault::Builder},
    {IDC_IP_TYPE, "IPType", List},
    {IDC_UPGRADE_TYPE, "UpgradeType", List},
    {IDC_TIME_ZONE, "TimeZone", List, 0, 0, 20},
    {0, "SubVersion", Kept, 0, 0, 10},
};

} // namespace

std::span<const SettingField> PhoneSettingFields() {
    return kFields;
}
