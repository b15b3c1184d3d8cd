// Dialog 102, the main window, and its control numbers.
#pragma once

#include "res/DialogTemplate.h"

#include <array>

inline constexpr int IDD_TOOL_DIALOG = 102;
extern const DialogTemplate kToolDialogTemplate;

namespace tool_ids {

inline constexpr int IDC_UPDATE_PROGRAM = 1055;
inline constexpr int IDC_UPDATE_PFLASH = 1052;
inline constexpr int IDC_PHONE_SETTINGS = 1038;
inline constexpr int IDC_UPDATE_RING = 1016;
inline constexpr int IDC_UPDATE_ALTERNATE = 1069;
inline constexpr int IDC_UPDATE_DIGITMAP = 1065;
inline constexpr int IDC_LIST_PHONES = 1066;
inline constexpr int IDC_DEBUG_IP_ONLY = 1015;
inline constexpr int IDC_START_DEBUG = 1031;
inline constexpr int IDC_QUIT = 2;
// Flash page 0 to 15 and flash type 0 to 5, each a radio group in this order.
inline constexpr std::array<int, 16> kPageRadios = {1021, 1022, 1023, 1024, 1028, 1030, 1034, 1036,
                                                    1042, 1045, 1048, 1051, 1054, 1057, 1060, 1063};
inline constexpr std::array<int, 6> kFlashTypeRadios = {1011, 1025, 1058, 1040, 1061, 1062};
inline constexpr int IDC_LOAD_SETTINGS = 1018;
inline constexpr int IDC_SAVE_SETTINGS = 1020;
inline constexpr int IDC_LOAD_SDRAM = 1008;
inline constexpr int IDC_SAVE_SDRAM = 1009;
inline constexpr int IDC_SAVE_LENGTH = 1026;
inline constexpr int IDC_CONVERT_FILE = 1043;
inline constexpr int IDC_GENERATE_HTTP = 1071;
inline constexpr int IDC_PHONE_ADDRESS = 1010;
inline constexpr int IDC_CODEC = 1012;
inline constexpr int IDC_REALTIME = 1014;
inline constexpr int IDC_REALTIME_OUT = 1019;
inline constexpr int IDC_SAVE_FILE = 1013;
inline constexpr int IDC_NO_ACM = 1017;
inline constexpr int IDC_USE_VAD = 1115;
inline constexpr int IDC_USE_HIGH_RATE = 1116;
inline constexpr int IDC_START_UDP_AUDIO = 1001;
inline constexpr int IDC_RS232 = 1046; // connection 0
inline constexpr int IDC_TCPIP = 1049; // connection 1
inline constexpr int IDC_TEST_BUTTON = 1037;
inline constexpr int IDC_COM1 = 1003;
inline constexpr int IDC_COM2 = 1005;
inline constexpr int IDC_PACKET_OFFSET = 1352;
inline constexpr int IDC_PACKET_COUNT = 1351;
inline constexpr int IDC_START_RECV_PACKET = 1347;
inline constexpr int IDC_LOAD_PHONEBOOK = 1029;
inline constexpr int IDC_SAVE_PHONEBOOK = 1027;
// Read back what Load Settings, Load Phonebook, Load Sdram and Phone Settings wrote.
inline constexpr int IDC_VERIFY_AFTER_WRITE = 1400;

} // namespace tool_ids
