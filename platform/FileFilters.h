// The filters of the file choices that the phone commands and the converters share, in the
// "Text (*.txt)|*.txt|All files (*.*)|*.*||" form of FileChoice.
#pragma once

inline constexpr const char* kHexFilesFilter =
    "MCS51 hex files (*.hex)|*.hex|All files (*.*)|*.*||";
inline constexpr const char* kBinaryFilesFilter =
    "Binary files (*.bin)|*.bin|All files (*.*)|*.*||";
inline constexpr const char* kPcmFilesFilter =
    "PCM files (*.pcm)|*.pcm|All data files|*.dat;*.pcm;*.raw|All files (*.*)|*.*||";
inline constexpr const char* kDataFilesFilter =
    "Data files (*.dat)|*.dat|All data files|*.dat;*.pcm;*.raw|All files (*.*)|*.*||";
inline constexpr const char* kHeaderFilesFilter = "C Header files (*.h)|*.h|All files (*.*)|*.*||";
inline constexpr const char* kWaveFilesFilter = "Wave files (*.wav)|*.wav|All files (*.*)|*.*||";
// The converters' text files, and the phone commands' with its extra "All Text files" entry.
inline constexpr const char* kTextFilesFilter = "Text files (*.txt)|*.txt|All files (*.*)|*.*||";
inline constexpr const char* kAllTextFilesFilter =
    "Text files (*.txt)|*.txt|All Text files|*.txt;|All files (*.*)|*.*||";
