// The small window beside a running UDP audio test: the test's chart (UdpAudioChart.h),
// live, and the figures' lines beneath it. It takes the figures the test's thread renews
// (CUdpAudioLive) on a timer of the GUI thread, and the final ones when the test ends.
#pragma once

#include "audio/UdpAudioMeter.h"
#include "audio/windows/UdpAudioChart.h"

#include <QTimer>
#include <QWidget>

class QLabel;

class CUdpAudioReportWnd : public QWidget {
public:
    explicit CUdpAudioReportWnd(QWidget* parent = nullptr);

    // Follows the figures of a test that runs now (live outlives the following).
    void Follow(const CUdpAudioLive* live);
    // The test ended: its final figures, and no more following.
    void ShowFinal(const UdpAudioReport& report);
    // The chart's points for echoed and for lost packets (none when the chart's module
    // could not be opened: the window says why in its place).
    int EchoPoints() const;
    int LostPoints() const;
    QString Figures() const;

private:
    void Show(const UdpAudioReport& report);
    void Poll();

    IUdpAudioChart* m_chart; // a child of the window; null without the module
    QLabel* m_figures;
    QTimer m_timer;
    const CUdpAudioLive* m_live = nullptr;
    int m_version = 0;
};
