#include "audio/windows/UdpAudioReportWnd.h"

#include <QCoreApplication>
#include <QGraphicsView>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// How often the window looks for new figures; the test renews them about once a second.
constexpr int kPollMs = 250;

// A view that lays the plot out in its own size whenever that changes.
class PlotView : public QGraphicsView {
public:
    explicit PlotView(CUdpAudioPlot& plot) : QGraphicsView(&plot.Scene()), m_plot(plot) {}

protected:
    void resizeEvent(QResizeEvent* event) override {
        QGraphicsView::resizeEvent(event);
        m_plot.Resize(viewport()->size());
        setSceneRect(m_plot.Scene().sceneRect());
    }

private:
    CUdpAudioPlot& m_plot;
};

QString Tr(const char* text) {
    return QCoreApplication::translate("CUdpAudioReportWnd", text);
}

} // namespace

CUdpAudioReportWnd::CUdpAudioReportWnd(QWidget* parent) : QWidget(parent, Qt::Window) {
    setWindowTitle(Tr("Udp Audio Report"));
    m_view = new PlotView(m_plot);
    m_view->setRenderHint(QPainter::Antialiasing);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_figures = new QLabel(Tr("Waiting for the first figures..."));
    m_figures->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_figures->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_view, 1);
    layout->addWidget(m_figures);
    resize(760, 600);
    connect(&m_timer, &QTimer::timeout, this, [this] { Poll(); });
}

void CUdpAudioReportWnd::Follow(const CUdpAudioLive* live) {
    m_pLive = live;
    m_version = 0;
    m_figures->setText(Tr("Waiting for the first figures..."));
    Show(UdpAudioReport{});
    m_timer.start(kPollMs);
}

void CUdpAudioReportWnd::ShowFinal(const UdpAudioReport& report) {
    m_timer.stop();
    m_pLive = nullptr;
    Show(report);
}

void CUdpAudioReportWnd::Poll() {
    UdpAudioReport report;
    if (m_pLive && m_pLive->TakeNewer(m_version, report))
        Show(report);
}

void CUdpAudioReportWnd::Show(const UdpAudioReport& report) {
    m_plot.Show(report);
    if (report.sent == 0 && report.received == 0 && report.emptySent == 0)
        return;
    QStringList lines;
    for (const std::string& line : ReportLines(report))
        lines << QString::fromStdString(line);
    m_figures->setText(lines.join('\n'));
}

QString CUdpAudioReportWnd::Figures() const {
    return m_figures->text();
}
