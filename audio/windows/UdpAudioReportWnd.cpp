/*
 * Shows the figures of a running or finished audio test as a chart with text lines beneath. Follow
 * starts a timer that polls the live figures, and each newer report goes through Show to both the
 * chart and the text; ShowFinal ends the polling and shows the last report. The chart comes from a
 * module loaded at run time, and without it the window works with the text alone.
 */
#include "audio/windows/UdpAudioReportWnd.h"

#include "platform/DataFiles.h"
#include "platform/SharedLibrary.h"

#include <QCoreApplication>
#include <QLabel>
#include <QVBoxLayout>

#include <string>

namespace {

// How often the window looks for new figures; the test renews them about once a second.
constexpr int kPollMs = 250;

// The chart module, opened once for the program's run; null, with why in error, when it
// cannot be.
UdpAudioChartMaker ChartMaker(std::string& error) {
    // Static, so that the module stays loaded: the code of the charts it made lies in it.
    static CSharedLibrary module;
    static UdpAudioChartMaker maker = nullptr;
    static std::string failure;
    // Runs on the first call alone. A failure is kept too, so later windows show the same reason
    // without a new attempt.
    static const bool opened = [] {
        const std::string path = ShippedModule(kUdpAudioChartModule).string();
        if (path.empty() || !module.Open(path) || !module.Bind(kUdpAudioChartMaker, maker)) {
            failure = path.empty() ? std::string("no ") + kUdpAudioChartModule : module.Error();
            return false;
        }
        return true;
    }();
    error = failure;
    return opened ? maker : nullptr;
}

QString Tr(const char* text) {
    return QCoreApplication::translate("CUdpAudioReportWnd", text);
}

} // namespace

CUdpAudioReportWnd::CUdpAudioReportWnd(QWidget* parent) : QWidget(parent, Qt::Window) {
    setWindowTitle(Tr("Udp Audio Report"));
    std::string error;
    const UdpAudioChartMaker maker = ChartMaker(error);
    m_chart = maker ? maker() : nullptr;
    QWidget* chartView =
        m_chart
            ? m_chart->View()
            : new QLabel(Tr("The chart cannot be shown: %1").arg(QString::fromStdString(error)));
    m_figures = new QLabel(Tr("Waiting for the first figures..."));
    m_figures->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_figures->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    // The stretch factor gives the chart the extra height when the window grows.
    layout->addWidget(chartView, 1);
    layout->addWidget(m_figures);
    resize(760, 600);
    connect(&m_timer, &QTimer::timeout, this, [this] { Poll(); });
}

// The pointer is kept and not owned: the live figures must exist until ShowFinal, or another
// Follow, replaces it.
void CUdpAudioReportWnd::Follow(const CUdpAudioLive* live) {
    m_live = live;
    m_version = 0;
    m_figures->setText(Tr("Waiting for the first figures..."));
    // An empty report clears the chart of an earlier run; Show leaves the text alone for it, so
    // the waiting line stays.
    Show(UdpAudioReport{});
    m_timer.start(kPollMs);
}

void CUdpAudioReportWnd::ShowFinal(const UdpAudioReport& report) {
    m_timer.stop();
    m_live = nullptr;
    Show(report);
}

void CUdpAudioReportWnd::Poll() {
    UdpAudioReport report;
    if (m_live && m_live->TakeNewer(m_version, report))
        Show(report);
}

void CUdpAudioReportWnd::Show(const UdpAudioReport& report) {
    if (m_chart)
        m_chart->Show(report);
    // With nothing sent or received yet there are no figures to list.
    if (report.sent == 0 && report.received == 0 && report.emptySent == 0)
        return;
    QStringList lines;
    for (const std::string& line : ReportLines(report))
        lines << QString::fromStdString(line);
    m_figures->setText(lines.join('\n'));
}

int CUdpAudioReportWnd::EchoPoints() const {
    return m_chart ? m_chart->EchoPoints() : 0;
}

int CUdpAudioReportWnd::LostPoints() const {
    return m_chart ? m_chart->LostPoints() : 0;
}

QString CUdpAudioReportWnd::Figures() const {
    return m_figures->text();
}
