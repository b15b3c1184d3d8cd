// Dialog 130, "Phone Settings", and its control numbers.
#pragma once

#include "res/DialogTemplate.h"

#include <array>

inline constexpr int IDD_PHONE_SETTINGS = 130;
extern const DialogTemplate kPhoneSettingsDialogTemplate;

namespace phone_settings_ids {

inline constexpr int IDC_IP_TYPE = 1156;
inline constexpr int IDC_PPP_ID = 1133;
inline constexpr int IDC_PPP_PIN = 1134;
inline constexpr int IDC_LOCAL_IP = 1059;
inline constexpr int IDC_SUBNET_MASK = 1072;
inline constexpr int IDC_ROUTER_IP = 1073;
inline constexpr int IDC_DNS_IP = 1076;
inline constexpr int IDC_DNS_IP2 = 1081;
// The position in the array identifies an edit, since the numbers have gaps: index 1 is 1044 and
// index 2 is 1047.
inline constexpr std::array<int, 6> kMacEdits = {1039, 1044, 1047, 1050, 1053, 1056};
inline constexpr int IDC_VLAN_SUPPORT = 1124;
inline constexpr int IDC_VLAN_ID = 1125;
// Go through the array and never count up from the first number: 1117 + 1 is 1118, which is
// IDC_PASSWORD.
inline constexpr std::array<int, 6> kCodecLists = {1117, 1119, 1120, 1121, 1122, 1123};
inline constexpr int IDC_VAD = 1113;
inline constexpr int IDC_AGC = 1153;
inline constexpr int IDC_AEC = 1154;
inline constexpr int IDC_JITTER_SIZE = 1116;
inline constexpr int IDC_AUDIO_FRAMES = 1112;
inline constexpr int IDC_HIGH_RATE = 1114;
inline constexpr int IDC_HANDSET_INPUT = 1077;
inline constexpr int IDC_HANDSET_OUTPUT = 1078;
inline constexpr int IDC_ILBC_PAYLOAD = 1321;
inline constexpr int IDC_PASSWORD = 1118;
inline constexpr int IDC_UPGRADE_TYPE = 1155;
inline constexpr int IDC_UPGRADE_ADDR = 1229;
inline constexpr int IDC_SNTP_IP = 1098;
inline constexpr int IDC_TIME_ZONE = 1115;
inline constexpr int IDC_DAYLIGHT = 1164;
inline constexpr int IDC_PROTOCOL = 1148;
// protocol_ids uses 1149 for IDC_DEBUG; numbers need to be unique only within one dialog, and the
// namespaces keep the names apart.
inline constexpr int IDC_DIAL_PLAN = 1149;
inline constexpr int IDC_ATTRIBUTE = 1318;
// The first number after IDOK (1) and IDCANCEL (2), which this button must not share.
inline constexpr int IDC_PHONE_BOOK = 3;

} // namespace phone_settings_ids
