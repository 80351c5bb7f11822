/*
 * Shows either the instrument's screen picture or a chart in a stack of two pages, switched by
 * double-clicking either one. The picture is drawn at a whole-number scale chosen from the room
 * left in a watched area, and the panel resizes itself to that picture plus its frame. The chart
 * holds nineteen line series styled from a fixed table and one bar series for thickness values.
 * All of them are filled from ChartData, each series hidden when it has no points.
 */
#include "app/ScreenPanel.h"

#include "config/Language.h"
#include "data/DisplayContent.h"

#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QEvent>
#include <QLabel>
#include <QLineSeries>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>

namespace {

// The instrument's screen picture and the frame around it.
constexpr int PictureWidth = 440;
constexpr int PictureHeight = 400;
constexpr int FrameWidth = 4;
// The main window's layout: margins above and below the command bar's row.
constexpr int RowSpacing = 5;
// Room around the reason shown when a file cannot be drawn; a picture has
// none, so every pixel of it is seen.
constexpr int ReasonMargin = 16;

// Chart series as designed: title, colour, pen width.
struct SeriesDesign {
    const char* title;
    QRgb colour;
    int width;
};
// Entry i - 1 styles the line series named Series<i>.
constexpr SeriesDesign ChartSeries[19] = {
    { "A扫描曲线", 0xFF0000, 1 },
    { "参考曲线", 0x808080, 1 },
    { "A闸门", 0xFF0000, 3 },
    { "A闸门1", 0xFF0000, 3 },
    { "B闸门", 0x80FF80, 5 },
    { "B闸门1", 0x80FF80, 5 },
    { "IF门", 0xFFFF00, 3 },
    { "IF门1", 0xFFFF00, 3 },
    { "偏置曲线1", 0x0000FF, 1 },
    { "偏置曲线2", 0xFF00FF, 1 },
    { "偏置曲线3", 0x008000, 1 },
    { "偏置曲线4", 0xFF8000, 1 },
    { "偏置曲线5", 0x008080, 1 },
    { "偏置曲线6", 0x800080, 1 },
    { "偏置曲线7", 0x808000, 1 },
    { "偏置曲线8", 0x000080, 1 },
    { "偏置曲线9", 0x800000, 1 },
    { "偏置曲线10", 0x404040, 1 },
    { "DGS", 0x00A0A0, 2 },
};

} // namespace

ScreenPanel::ScreenPanel(QWidget* parent)
    : QStackedWidget(parent)
{
    screen = new QWidget;
    screen->setObjectName(QStringLiteral("plScreen"));
    screen->setStyleSheet(QStringLiteral("#plScreen{background:#202830;border:2px solid #5a6470;}"));
    screenImage = new QLabel(screen);
    screenImage->setObjectName(QStringLiteral("ImgOutPut"));
    screenImage->setAlignment(Qt::AlignCenter);
    screenImage->setWordWrap(true); // for the reason a file cannot be shown
    screenImage->setStyleSheet(QStringLiteral("#ImgOutPut{color:#e8ecf0;}"));
    screenImage->setToolTip(QStringLiteral("双击显示波形图"));
    screenImage->installEventFilter(this);
    addWidget(screen);

    chartPanel = new QWidget;
    chartPanel->setObjectName(QStringLiteral("plChart"));
    auto* v = new QVBoxLayout(chartPanel);
    v->setContentsMargins(0, 0, 0, 0);
    buildChart();
    v->addWidget(chartView);
    addWidget(chartPanel);
    // An empty room gives scale 1, since the scale never goes below 1.
    fitInto(QSize());
}

int ScreenPanel::pictureScaleFor(const QSize& room)
{
    // Integer division keeps the scale whole: a room of 900 x 820 gives (892 / 440, 812 / 400) =
    // (2, 2), so scale 2; a room 700 wide gives 1.
    const int across = (room.width() - 2 * FrameWidth) / PictureWidth;
    const int down = (room.height() - 2 * FrameWidth) / PictureHeight;
    return std::max(1, std::min(across, down));
}

void ScreenPanel::followRoom(QWidget* area, QWidget* above, int besideWidth)
{
    m_area = area;
    m_above = above;
    m_besideWidth = besideWidth;
    area->installEventFilter(this);
}

void ScreenPanel::fitInto(const QSize& room)
{
    const int scale = pictureScaleFor(room);
    // An unchanged scale leaves the geometry and pixmap alone, so resizes within one step cost
    // nothing.
    if (scale == m_scale)
        return;
    m_scale = scale;
    const QSize picture(PictureWidth * scale, PictureHeight * scale);
    setFixedSize(picture + QSize(2 * FrameWidth, 2 * FrameWidth));
    screen->setFixedSize(size());
    screenImage->setGeometry(QRect(QPoint(FrameWidth, FrameWidth), picture));
    // While a reason is shown the label has text and no pixmap, so the text stays as it is.
    if (!screenImage->pixmap().isNull())
        showScaledPicture();
}

void ScreenPanel::showScaledPicture()
{
    // Each pixel of the instrument's screen becomes a square of pixels.
    screenImage->setPixmap(QPixmap::fromImage(m_scale == 1
            ? m_picture
            : m_picture.scaled(m_picture.size() * m_scale, Qt::IgnoreAspectRatio, Qt::FastTransformation)));
}

void ScreenPanel::buildChart()
{
    chart = new QChart;
    chart->setObjectName(QStringLiteral("chartResult"));
    chart->legend()->hide();
    chart->setMargins(QMargins(2, 2, 2, 2));
    m_axisBottom = new QValueAxis(chart);
    m_axisLeft = new QValueAxis(chart);
    chart->addAxis(m_axisBottom, Qt::AlignBottom);
    chart->addAxis(m_axisLeft, Qt::AlignLeft);
    // Series 1..19 are stored at series[1..19] and all start hidden until showChart gives them
    // points.
    for (int i = 1; i <= 19; ++i) {
        auto* s = new QLineSeries(chart);
        s->setObjectName(QStringLiteral("Series%1").arg(i));
        s->setName(QString::fromUtf8(ChartSeries[i - 1].title));
        QPen pen(QColor::fromRgb(ChartSeries[i - 1].colour));
        pen.setWidth(ChartSeries[i - 1].width);
        s->setPen(pen);
        chart->addSeries(s);
        s->attachAxis(m_axisBottom);
        s->attachAxis(m_axisLeft);
        s->hide();
        series[i] = s;
    }
    thicknessBars = new QBarSeries(chart);
    thicknessBars->setObjectName(QStringLiteral("Series20"));
    thicknessBars->setName(QStringLiteral("厚度值"));
    chart->addSeries(thicknessBars);
    thicknessBars->attachAxis(m_axisBottom);
    thicknessBars->attachAxis(m_axisLeft);
    thicknessBars->hide();
    chartView = new QChartView(chart);
    chartView->setObjectName(QStringLiteral("chartView"));
    chartView->setRenderHint(QPainter::Antialiasing);
    chartView->setToolTip(QStringLiteral("双击显示仪器屏幕"));
    // Mouse events of a chart view reach its viewport, so the filter is installed there rather
    // than on the view.
    chartView->viewport()->installEventFilter(this);
}

void ScreenPanel::showScreen()
{
    setCurrentWidget(screen);
}

void ScreenPanel::showChartPanel()
{
    setCurrentWidget(chartPanel);
}

void ScreenPanel::toggle()
{
    setCurrentWidget(screenShown() ? chartPanel : screen);
}

void ScreenPanel::showPicture(const QImage& picture)
{
    // Drops the margin showReason left. The page shown does not change here.
    screenImage->setMargin(0);
    m_picture = picture;
    showScaledPicture();
}

void ScreenPanel::showReason(const QString& reason)
{
    // The picture is forgotten, so a later rescale does not bring it back over the reason.
    m_picture = QImage();
    showScreen();
    screenImage->setMargin(ReasonMargin);
    screenImage->setText(reason);
}

void ScreenPanel::showChart(const ChartData& data)
{
    m_axisBottom->setTitleText(data.bottomTitle);
    m_axisLeft->setTitleText(data.leftTitle);
    m_axisBottom->setRange(data.bottomMin, data.bottomMax);
    m_axisLeft->setRange(data.leftMin, data.leftMax);
    for (int n = 1; n <= 19; ++n) {
        const ChartSeriesData& d = data.seriesNo(n);
        // Points are replaced only when they differ, and a series with no points stays hidden even
        // when marked visible.
        if (series[n]->points() != d.points)
            series[n]->replace(d.points);
        series[n]->setVisible(d.visible && !d.points.isEmpty());
    }
    const ChartSeriesData& bars = data.seriesNo(20);
    // The bars are rebuilt on every call, and clear() deletes the old set.
    thicknessBars->clear();
    if (bars.visible && !bars.points.isEmpty()) {
        // A bar series stands its bars at 0, 1, 2 ... along the bottom axis:
        // each value goes to the place of its x, the places between stay empty.
        QList<qreal> values;
        for (const QPointF& p : bars.points) {
            // The rounded x is held to 0..2^20, which bounds the list size; a negative x goes to
            // place 0. Points (1, 5.2) and (3, 4.8) give values 0, 5.2, 0, 4.8.
            const qsizetype at = std::clamp<qsizetype>(qRound64(p.x()), 0, qsizetype(1) << 20);
            if (values.size() <= at)
                values.resize(at + 1, 0);
            values[at] = p.y();
        }
        auto* set = new QBarSet(thicknessBars->name());
        set->setColor(Qt::green);
        set->setBorderColor(Qt::darkGreen);
        set->append(values);
        thicknessBars->append(set);
    }
    // Visibility follows the flag even when no set was appended.
    thicknessBars->setVisible(bars.visible);
}

void ScreenPanel::translate(const LanguageFile& lf, const QString& window)
{
    const QString title = QStringLiteral("Title");
    for (int i = 1; i <= 19; ++i)
        series[i]->setName(lf.translation(window, series[i]->objectName(), title, series[i]->name()));
    thicknessBars->setName(lf.translation(window, thicknessBars->objectName(), title, thicknessBars->name()));
    const QString hint = QStringLiteral("Hint");
    screenImage->setToolTip(lf.translation(window, QStringLiteral("ImgOutPut"), hint, screenImage->toolTip()));
    // The chart view's hint is looked up under the chart's object name "chartResult", not the
    // view's.
    chartView->setToolTip(lf.translation(window, QStringLiteral("chartResult"), hint, chartView->toolTip()));
}

void ScreenPanel::setAxisTitleFamily(const QString& family)
{
    // Only the font family changes; size and weight stay as they were.
    for (QValueAxis* a : { m_axisBottom, m_axisLeft }) {
        QFont f = a->titleFont();
        f.setFamily(family);
        a->setTitleFont(f);
    }
}

bool ScreenPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_area && event->type() == QEvent::Resize) {
        // The room is the area less the width beside it and, when there is a widget above, that
        // widget's height plus RowSpacing.
        const int besideAbove = m_above ? m_above->height() + RowSpacing : 0;
        fitInto(m_area->size() - QSize(m_besideWidth, besideAbove));
    }
    // A double-click on the picture or the chart switches pages and is consumed; other events,
    // resizes included, go on to the base filter.
    if (event->type() == QEvent::MouseButtonDblClick && (watched == screenImage || watched == chartView->viewport())) {
        toggle();
        return true;
    }
    return QStackedWidget::eventFilter(watched, event);
}
