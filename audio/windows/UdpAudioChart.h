// The audio test's chart as the report window shows it: a view of CUdpAudioPlot. Qt Charts
// and the libraries it needs (OpenGL, SVG) come with the chart alone: the chart is made by a
// module of its own (kUdpAudioChartModule), which VorTool opens when its first report
// window opens, so that the program starts without them.
#pragma once

#include "audio/UdpAudioMeter.h"

class QWidget;

inline constexpr const char* kUdpAudioChartModule = "libvortool_audio_chart.so";
// The module's one function: a new chart. The chart is its view: a window it is put into
// owns it.
inline constexpr const char* kUdpAudioChartMaker = "vortool_make_udp_audio_chart";

class IUdpAudioChart {
public:
    virtual ~IUdpAudioChart() = default;
    // The widget that shows the chart; it belongs to the chart.
    virtual QWidget* View() = 0;
    // Replaces what the chart shows by the report's figures.
    virtual void Show(const UdpAudioReport& report) = 0;
    // The points drawn for echoed and for lost packets.
    virtual int EchoPoints() const = 0;
    virtual int LostPoints() const = 0;
};

using UdpAudioChartMaker = IUdpAudioChart* (*)();
