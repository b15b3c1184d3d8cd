/*
 * Draws a test report as two charts on one graphics scene, the packets' delays above and each
 * second's loss and SNR beneath. The constructor builds the charts, series and axes once; Show
 * then turns a report into points, swaps them in and fits the axes, so it can be called again and
 * again with newer figures. Resize sets the scene's rectangle, which also decides the size of the
 * SVG. WriteSvg renders the scene as it stands, so Show has to come first. The charts belong to
 * the scene, and the series and axes to their charts; the class keeps plain pointers to them.
 */
#include "audio/windows/UdpAudioPlot.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QGraphicsLayout>
#include <QLineSeries>
#include <QPainter>
#include <QSaveFile>
#include <QScatterSeries>
#include <QSvgGenerator>
#include <QValueAxis>
#include <QtCharts/QChart>
#include <algorithm>
#include <cmath>

namespace {

// The class is not a QObject and has no tr() of its own, so the translation context is named here.
QString Tr(const char* text) {
    return QCoreApplication::translate("CUdpAudioPlot", text);
}

// The chart takes ownership of the axis; the pointer returned is for setting its range later.
QValueAxis* Axis(QChart* chart, const QString& title, Qt::Alignment side) {
    auto* axis = new QValueAxis;
    axis->setTitleText(title);
    // The nice ticks of a short run fall on half seconds: shown as they are, not rounded.
    axis->setLabelFormat("%g");
    chart->addAxis(axis, side);
    return axis;
}

// The chart takes ownership of the series, as with the axes.
template <typename Series> Series* Add(QChart* chart, const QString& name, const QColor& colour) {
    auto* series = new Series;
    series->setName(name);
    series->setColor(colour);
    chart->addSeries(series);
    return series;
}

// Both axes and the series must have been added to the same chart before this, or Qt refuses to
// attach them. That is why the constructor attaches last.
void Attach(QAbstractSeries* series, QValueAxis* x, QValueAxis* y) {
    series->attachAxis(x);
    series->attachAxis(y);
}

QChart* NewChart(const QString& title) {
    auto* chart = new QChart;
    chart->setTitle(title);
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setMargins(QMargins(4, 4, 4, 4));
    return chart;
}

} // namespace

CUdpAudioPlot::CUdpAudioPlot() {
    // Named in the title rather than a legend, so that each point drawn is a packet's.
    m_delays = NewChart(Tr("Delay of each echoed packet (dots); lost packets (triangles)"));
    m_delays->legend()->hide();
    m_echoes = Add<QScatterSeries>(m_delays, Tr("echoed"), QColor(kEchoPointColour));
    m_echoes->setMarkerSize(5);
    m_echoes->setBorderColor(QColor(kEchoPointColour));
    m_lost = Add<QScatterSeries>(m_delays, Tr("lost"), QColor("#d62728"));
    m_lost->setMarkerShape(QScatterSeries::MarkerShapeTriangle);
    m_lost->setMarkerSize(8);
    m_lost->setBorderColor(QColor("#d62728"));
    m_delayTime = Axis(m_delays, Tr("sent at (s)"), Qt::AlignBottom);
    m_delayAxis = Axis(m_delays, Tr("delay (ms)"), Qt::AlignLeft);
    Attach(m_echoes, m_delayTime, m_delayAxis);
    Attach(m_lost, m_delayTime, m_delayAxis);

    m_seconds = NewChart(Tr("Each second"));
    m_loss = Add<QLineSeries>(m_seconds, Tr("loss (%)"), QColor("#d62728"));
    m_snr = Add<QLineSeries>(m_seconds, Tr("SNR (dB)"), QColor("#2ca02c"));
    m_secondTime = Axis(m_seconds, Tr("second"), Qt::AlignBottom);
    m_lossAxis = Axis(m_seconds, "%", Qt::AlignLeft);
    m_snrAxis = Axis(m_seconds, "dB", Qt::AlignRight);
    m_seconds->legend()->setAlignment(Qt::AlignTop);
    Attach(m_loss, m_secondTime, m_lossAxis);
    Attach(m_snr, m_secondTime, m_snrAxis);

    m_scene.addItem(m_delays);
    m_scene.addItem(m_seconds);
    // A first layout, so that the scene has a size even if no window resizes it: 288 of the 480 go
    // to the delays and 192 to the seconds.
    Resize({720, 480});
}

// A delay of 0 or more is an echo and -1 a lost packet. Any other negative delay draws no point,
// though its time still lengthens the axis.
void CUdpAudioPlot::Show(const UdpAudioReport& report) {
    QList<QPointF> echoes, lost;
    // The end starts at 1, so that an empty report still gets a time axis with some length.
    double longest = 0, end = 1;
    for (const UdpAudioReport::Point& point : report.points) {
        const double at = static_cast<double>(point.sentMs) / 1000;
        end = std::max(end, at);
        if (point.delayMs >= 0) {
            echoes.append({at, static_cast<double>(point.delayMs)});
            longest = std::max(longest, static_cast<double>(point.delayMs));
        } else if (point.delayMs == -1) {
            lost.append({at, 0.0}); // on the time axis, where it went out
        }
    }
    m_echoes->replace(echoes);
    m_lost->replace(lost);
    m_delayTime->setRange(0, std::ceil(end));
    // A tenth of headroom, rounded up to the next ten, and at least 10 ms: a longest delay of 43
    // gives 47.3 and so an axis to 50.
    m_delayAxis->setRange(0, std::max(10.0, std::ceil(longest * 1.1 / 10) * 10));
    for (QValueAxis* axis : {m_delayTime, m_delayAxis})
        axis->applyNiceNumbers();

    QList<QPointF> loss, snr;
    // These starting values keep 0 to 10 dB in view; the figures can widen that range but not
    // narrow it.
    double highestLoss = 0, lowestSnr = 0, highestSnr = 10;
    for (std::size_t s = 0; s < report.perSecond.size(); ++s) {
        const UdpAudioSecond& second = report.perSecond[s];
        const double x = static_cast<double>(s);
        // A second in which nothing was sent counts as no loss, which also avoids dividing by
        // zero. 3 lost of 50 give 6.
        const double percent = second.sent > 0 ? 100.0 * second.lost / second.sent : 0;
        loss.append({x, percent});
        highestLoss = std::max(highestLoss, percent);
        if (std::isfinite(second.snrDb)) { // a lossless second has no figure to draw
            snr.append({x, second.snrDb});
            lowestSnr = std::min(lowestSnr, std::floor(second.snrDb));
            highestSnr = std::max(highestSnr, std::ceil(second.snrDb));
        }
    }
    m_loss->replace(loss);
    m_snr->replace(snr);
    // At least 1, since an empty report would otherwise give an axis without length.
    m_secondTime->setRange(0, std::max<double>(1, static_cast<double>(report.perSecond.size())));
    m_lossAxis->setRange(0, std::max(5.0, std::ceil(highestLoss)));
    m_snrAxis->setRange(lowestSnr, highestSnr);
    for (QValueAxis* axis : {m_secondTime, m_lossAxis, m_snrAxis})
        axis->applyNiceNumbers();
}

int CUdpAudioPlot::EchoPoints() const {
    return static_cast<int>(m_echoes->count());
}

int CUdpAudioPlot::LostPoints() const {
    return static_cast<int>(m_lost->count());
}

// The lower chart gets what the upper one leaves, so the two meet without a gap whatever the
// rounding.
void CUdpAudioPlot::Resize(QSizeF size) {
    const double upper = size.height() * 3 / 5;
    m_delays->setGeometry(QRectF(0, 0, size.width(), upper));
    m_seconds->setGeometry(QRectF(0, upper, size.width(), size.height() - upper));
    m_scene.setSceneRect(QRectF(QPointF(0, 0), size));
}

bool CUdpAudioPlot::WriteSvg(const std::string& path, std::string& error) {
    // The charts lay themselves out when their layout requests are handled.
    for (QChart* chart : {m_delays, m_seconds})
        chart->layout()->activate();
    QCoreApplication::processEvents();
    QBuffer svg;
    QSvgGenerator generator;
    generator.setOutputDevice(&svg);
    // Size and view box come from the same rectangle, so one unit of the scene is one unit in the
    // SVG.
    generator.setSize(m_scene.sceneRect().size().toSize());
    generator.setViewBox(m_scene.sceneRect());
    generator.setTitle(Tr("UDP audio test"));
    QPainter painter;
    if (!painter.begin(&generator)) {
        error = "the SVG could not be drawn";
        return false;
    }
    m_scene.render(&painter);
    // The generator writes its document out when painting ends, so the buffer must not be read
    // before this.
    painter.end();
    QSaveFile file(QString::fromStdString(path));
    // QSaveFile writes to a temporary file and puts it in place on commit. A failed or short write
    // returns before that and leaves an existing file as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(svg.data()) != svg.data().size() ||
        !file.commit()) {
        error = file.errorString().toStdString();
        return false;
    }
    return true;
}
