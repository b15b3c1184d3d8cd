// The figures the audio test's chart draws, as text between vortool-cli and the chart
// program (vortool-audio-plot), and the running of that program: one line per sent
// packet, "p SENT_MS DELAY_MS" (-1 lost, -2 in flight), and one per second, "s SENT LOST
// SNR" (SNR "inf" when lossless, "nan" when not measured).
#pragma once

#include "audio/UdpAudioMeter.h"

#include <string>

inline constexpr const char* kUdpAudioPlotProgram = "vortool-audio-plot";

std::string PlotData(const UdpAudioReport& report);
// The points and seconds of data into report; false at the first line that is not one (what
// was read before stays). At most CUdpAudioMeter::kKeptPackets points and a day of seconds.
bool ParsePlotData(const std::string& data, UdpAudioReport& report);

// The report's chart as an SVG file at path, drawn by the chart program (beside the running
// program in the build, in ../libexec/vortool in an installation), which alone loads Qt's
// widgets and charts. False when it could not: error says why when the program could not be
// started; otherwise the program has said so on stderr.
bool WriteUdpAudioPlot(const UdpAudioReport& report, const std::string& path, std::string& error);
