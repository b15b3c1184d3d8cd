// The string resources of the main window and its commands.
#pragma once

#include <QString>

inline constexpr int IDS_WAIT = 104;
inline constexpr int IDS_START_DEBUG = 105;
inline constexpr int IDS_STOP_DEBUG = 106;
inline constexpr int IDS_START_UDP_AUDIO = 107;
inline constexpr int IDS_STOP_UDP_AUDIO = 108;
inline constexpr int IDS_START_SIMULATION = 109;
inline constexpr int IDS_STOP_SIMULATION = 110;
inline constexpr int IDS_START_RECV_PACKET = 111;
inline constexpr int IDS_STOP_RECV_PACKET = 112;

// The string in the UI language; empty for an unknown id.
QString LoadString(int id);
// The untranslated string (null for an unknown id).
const char* StringResource(int id);
