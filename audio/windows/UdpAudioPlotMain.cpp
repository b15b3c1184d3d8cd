// vortool-audio-plot OUT.svg: the chart of an audio test's figures (UdpAudioPlotData.h, on
// standard input) as an SVG file. vortool-cli runs it for `audio-test --report-plot`, so
// that only that command loads Qt's widgets and charts.
#include "audio/UdpAudioPlotData.h"
#include "audio/windows/UdpAudioPlot.h"

#include <QApplication>
#include <cstdio>
#include <iostream>
#include <iterator>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: vortool-audio-plot OUT.svg < figures\n", stderr);
        return 2;
    }
    // Qt's notes about the session (no runtime folder, fonts) are not the user's business.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            std::fprintf(stderr, "vortool-audio-plot: %s\n", qPrintable(text));
    });
    // It draws without a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    const std::string data(std::istreambuf_iterator<char>(std::cin), {});
    UdpAudioReport report;
    if (!ParsePlotData(data, report)) {
        std::fputs("vortool-audio-plot: the figures are not readable\n", stderr);
        return 1;
    }
    CUdpAudioPlot plot;
    plot.Show(report);
    std::string error;
    if (!plot.WriteSvg(argv[1], error)) {
        std::fprintf(stderr, "Can not write %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    return 0;
}
