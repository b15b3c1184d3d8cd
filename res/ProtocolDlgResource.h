// Dialogs 145 to 151, the seven protocol settings dialogs, and their control numbers. A
// control number stands for the same profile key in every one of them, so the numbers are
// named after the keys (settings/protocols/ProtocolFields.cpp pairs them).
#pragma once

#include "platform/Prompt.h" // IDOK, IDCANCEL
#include "res/DialogTemplate.h"

inline constexpr int IDD_H323_SETTINGS = 145;
inline constexpr int IDD_SIP_SETTINGS = 146;
inline constexpr int IDD_MGCP_SETTINGS = 147;
inline constexpr int IDD_IAX2_SETTINGS = 148;
inline constexpr int IDD_NET2PHONE_SETTINGS = 149;
inline constexpr int IDD_WP_SETTINGS = 150;
inline constexpr int IDD_EPN_SETTINGS = 151;

extern const DialogTemplate kH323SettingsDlgTemplate;
extern const DialogTemplate kSipSettingsDlgTemplate;
extern const DialogTemplate kMgcpSettingsDlgTemplate;
extern const DialogTemplate kIax2SettingsDlgTemplate;
extern const DialogTemplate kNet2PhoneSettingsDlgTemplate;
extern const DialogTemplate kWpSettingsDlgTemplate;
extern const DialogTemplate kEpnSettingsDlgTemplate;

namespace protocol_ids {

inline constexpr int IDC_USE_SERVICE = 1064;
inline constexpr int IDC_REGISTER_TTL = 1173;
inline constexpr int IDC_SERVICE_TYPE = 1251;
inline constexpr int IDC_SERVICE_DNS = 1168;
inline constexpr int IDC_SERVICE_ID = 1315;
inline constexpr int IDC_NAT_TRAVERSAL = 1130;
inline constexpr int IDC_NAT_ADDR = 1169;
inline constexpr int IDC_NAT_TTL = 1174;
inline constexpr int IDC_PHONE_NUMBER = 1068;
inline constexpr int IDC_ACCOUNT = 1147;
inline constexpr int IDC_PIN = 1151;
inline constexpr int IDC_RAS_PORT = 1126;
inline constexpr int IDC_Q931_PORT = 1131;
inline constexpr int IDC_H245_PORT = 1128;
inline constexpr int IDC_RTP_PORT = 1129;
inline constexpr int IDC_TOS = 1171;
inline constexpr int IDC_LOCAL_TYPE = 1163;
inline constexpr int IDC_DTMF = 1150;
inline constexpr int IDC_DTMF_PAYLOAD = 1172;
inline constexpr int IDC_USE_FASTSTART = 1136;
inline constexpr int IDC_SIP_PRACK = 1066;
inline constexpr int IDC_REMOTE_DIALPLAN = 1322;
inline constexpr int IDC_SUPER_PASSWORD = 1230;
inline constexpr int IDC_DEBUG = 1149;

} // namespace protocol_ids
