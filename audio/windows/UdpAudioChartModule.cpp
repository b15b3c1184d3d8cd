// The chart module (UdpAudioChart.h): CUdpAudioPlot in a graphics view.
#include "audio/windows/UdpAudioChart.h"
#include "audio/windows/UdpAudioPlot.h"

#include <QGraphicsView>

namespace {

// A view that lays the plot out in its own size whenever that changes.
class CUdpAudioChartView : public QGraphicsView, public IUdpAudioChart {
public:
    CUdpAudioChartView() {
        setScene(&m_plot.Scene());
        setRenderHint(QPainter::Antialiasing);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }

    QWidget* View() override { return this; }
    void Show(const UdpAudioReport& report) override { m_plot.Show(report); }
    int EchoPoints() const override { return m_plot.EchoPoints(); }
    int LostPoints() const override { return m_plot.LostPoints(); }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QGraphicsView::resizeEvent(event);
        m_plot.Resize(viewport()->size());
        setSceneRect(m_plot.Scene().sceneRect());
    }

private:
    CUdpAudioPlot m_plot;
};

} // namespace

extern "C" __attribute__((visibility("default"))) IUdpAudioChart* vortool_make_udp_audio_chart() {
    return new CUdpAudioChartView;
}
