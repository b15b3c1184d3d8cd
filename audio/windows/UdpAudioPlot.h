// The picture of a UDP audio test: above, the delay of each echoed packet over the run, with
// the lost packets marked on the time axis; beneath, the loss and the SNR of each second.
// One drawing, on a graphics scene: the report window shows it live, and `audio-test
// --report-plot` renders it into an SVG file.
#pragma once

#include "audio/UdpAudioMeter.h"

#include <QGraphicsScene>
#include <QSizeF>
#include <string>

class QChart;
class QLineSeries;
class QScatterSeries;
class QValueAxis;

// The colour of the echoed packets' points, by which the SVG's points can be told.
inline constexpr const char* kEchoPointColour = "#1f77b4";

class CUdpAudioPlot {
public:
    CUdpAudioPlot();
    CUdpAudioPlot(const CUdpAudioPlot&) = delete;
    CUdpAudioPlot& operator=(const CUdpAudioPlot&) = delete;

    // Replaces what the charts show by the report's figures.
    void Show(const UdpAudioReport& report);
    // Lays the two charts out in this size, the delays taking three fifths of the height.
    void Resize(QSizeF size);
    QGraphicsScene& Scene() { return m_scene; }
    // The points drawn for echoed and for lost packets.
    int EchoPoints() const;
    int LostPoints() const;
    // The scene as an SVG file, written whole or not at all; false with the reason.
    bool WriteSvg(const std::string& path, std::string& error);

private:
    QGraphicsScene m_scene;
    QChart* m_delays;
    QScatterSeries* m_echoes;
    QScatterSeries* m_lost;
    QValueAxis* m_delayTime;
    QValueAxis* m_delayAxis;
    QChart* m_seconds;
    QLineSeries* m_loss;
    QLineSeries* m_snr;
    QValueAxis* m_secondTime;
    QValueAxis* m_lossAxis;
    QValueAxis* m_snrAxis;
};
