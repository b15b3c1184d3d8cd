// The texts the debug decoder puts in place of event codes and rejection reasons.
#pragma once

#include <array>
#include <cstddef>

// Event codes 0x1000 to 0x11EF, each a NUL-padded field as the firmware's tools keep it.
inline constexpr int kFirstEventCode = 0x1000;
inline constexpr std::size_t kEventNameCount = 496;
inline constexpr std::size_t kEventNameField = 40;
extern const char kEventNames[kEventNameCount][kEventNameField];

// Reason texts by reason number, for the four rejection events that carry one.
extern const std::array<const char*, 17> kRegistrationRejectReasons;      // 0x1082
extern const std::array<const char*, 18> kAdmissionRejectReasons;         // 0x1085
extern const std::array<const char*, 22> kReleaseCompleteReasons;         // 0x10A5
extern const std::array<const char*, 14> kOpenLogicalChannelRejectCauses; // 0x10BA
