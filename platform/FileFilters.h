// The filters of the file choices that the phone commands and the converters share, in the
// "Text (*.txt)|*.txt|All files (*.*)|*.*||" form of FileChoice.
#pragma once

inline constexpr const char* kHexFilesFilter =
    "MCS51 hex files (*.hex)|*.hex|All files (*.*)|*.*||";
inline constexpr const char* kBinaryFilesFilter =
    "Binary files (*.bin)|*.bin|All files (*.*)|*.*||";
inline constexpr const char* kPcmFilesFilter =
    "PCM files (*.pcm)|*.pcm|All data files|*.dat;*.pcm;*.raw|All files (*.*)|*.*||";
