/*
 * Shows one crawler pass as a line chart of thickness against position along Y, with the value
 * under the pointer in a status bar and a button that saves the chart as BMP or PNG. The nested
 * Profile widget owns a copy of the points and of their value range. Its paintOn draws into any
 * painter and area, so paintEvent and picture() produce the same image. The dialog translates the
 * texts, puts them into Profile's public fields, and routes showPosition to its status label.
 */
#include "thickness/ui/PassWindow.h"

#include "config/Language.h"
#include "config/ui/TranslateWindow.h"
#include "thickness/map/MapPainter.h"
#include "thickness/ui/PictureFileDialog.h"

#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// Key for both the window title and the chart texts in the language file.
const QString WindowName = QStringLiteral("FormAutoThickLine");
}

// The profile chart: position along Y across, thickness up.
class PassWindow::Profile : public QWidget {
public:
    Profile(const QList<PassPoint>& pass, QWidget* parent)
        : QWidget(parent)
        , m_pass(pass)
    {
        setObjectName(QStringLiteral("ChartLine"));
        setMouseTracking(true);
        setMinimumSize(480, 300);
        // Used when the pass is empty, so the axes still have a span to divide by.
        m_range = { 0, 1, 0, 1 };
        if (!m_pass.isEmpty()) {
            const auto [yMin, yMax] = std::minmax_element(
                m_pass.cbegin(), m_pass.cend(), [](const PassPoint& a, const PassPoint& b) { return a.y < b.y; });
            const auto [tMin, tMax] = std::minmax_element(m_pass.cbegin(), m_pass.cend(),
                [](const PassPoint& a, const PassPoint& b) { return a.thickness < b.thickness; });
            // The margin is a tenth of the thickness spread plus 0.5, so even a flat pass gets a
            // range: thicknesses 10 to 12 give 0.7 and an axis from 9.3 to 12.7.
            const double ty = (tMax->thickness - tMin->thickness) * 0.1 + 0.5;
            // Position gets a fixed 5 on either side; m_range holds position in its x fields and
            // thickness in its y fields.
            m_range = { yMin->y - 5, yMax->y + 5, tMin->thickness - ty, tMax->thickness + ty };
        }
    }

    // Set by PassWindow after construction and drawn at the next paint.
    QString title, bottomAxis, leftAxis;
    // Called with the tooltip text on each move inside the plot; it may be left empty.
    std::function<void(const QString&)> showPosition;

    // Uses the same margins as paintOn; the two must change together or the pointer readout drifts
    // away from the drawing.
    QRectF plot() const { return QRectF(rect()).adjusted(58, 30, -12, -40); }

    void paintOn(QPainter& p, const QRectF& area) const
    {
        p.fillRect(area, Qt::white);
        // Margins leave room for the thickness labels on the left, the title above, and the
        // position labels and axis title below.
        const QRectF pl = QRectF(area).adjusted(58, 30, -12, -40);
        p.setPen(Qt::black);
        p.drawText(QRectF(pl.left(), 4, pl.width(), 22), Qt::AlignCenter, title);
        p.drawText(QRectF(pl.left(), pl.bottom() + 20, pl.width(), 18), Qt::AlignCenter, bottomAxis);
        p.save();
        // The left axis title is drawn rotated a quarter turn, about a point left of the plot's
        // middle.
        p.translate(12, pl.center().y());
        p.rotate(-90);
        p.drawText(QRectF(-pl.height() / 2, -8, pl.height(), 18), Qt::AlignCenter, leftAxis);
        p.restore();
        const QFontMetricsF fm(p.font());
        const double xs = niceStep(m_range.xMin, m_range.xMax, 6);
        // Grid lines start at the first multiple of the step inside the range: with a step of 20
        // and a range from -5, lines fall at 0, 20, 40 and so on.
        for (double x = std::ceil(m_range.xMin / xs) * xs; x <= m_range.xMax; x += xs) {
            const double px = toPixel(pl, x, m_range.yMin).x();
            p.setPen(QColor(225, 225, 225));
            p.drawLine(QPointF(px, pl.top()), QPointF(px, pl.bottom()));
            p.setPen(Qt::black);
            p.drawText(QPointF(px - 10, pl.bottom() + 4 + fm.ascent()), QString::number(x, 'g', 6));
        }
        const double ts = niceStep(m_range.yMin, m_range.yMax, 6);
        for (double t = std::ceil(m_range.yMin / ts) * ts; t <= m_range.yMax; t += ts) {
            const double py = toPixel(pl, m_range.xMin, t).y();
            p.setPen(QColor(225, 225, 225));
            p.drawLine(QPointF(pl.left(), py), QPointF(pl.right(), py));
            p.setPen(Qt::black);
            const QString label = QString::number(t, 'g', 6);
            p.drawText(QPointF(pl.left() - 6 - fm.horizontalAdvance(label), py + fm.ascent() / 2), label);
        }
        p.drawRect(pl);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(0, 0, 255), 1));
        // Lines join consecutive points in list order; they are not sorted by position.
        for (int i = 1; i < m_pass.size(); ++i)
            p.drawLine(
                toPixel(pl, m_pass[i - 1].y, m_pass[i - 1].thickness), toPixel(pl, m_pass[i].y, m_pass[i].thickness));
        for (const PassPoint& pt : m_pass) {
            const QPointF px = toPixel(pl, pt.y, pt.thickness);
            // Markers are drawn after the line so they sit on top: red 4-pixel squares for
            // defects, blue for the rest.
            p.fillRect(QRectF(px.x() - 2, px.y() - 2, 4, 4), pt.defect ? QColor(255, 0, 0) : QColor(0, 0, 255));
        }
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        paintOn(p, QRectF(rect()));
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        const QRectF pl = plot();
        // Outside the plot the tooltip is cleared, but the status text keeps its last value.
        if (!pl.contains(e->position())) {
            setToolTip(QString());
            return;
        }
        // The inverse of toPixel for both axes.
        const double y = m_range.xMin + (e->position().x() - pl.left()) / pl.width() * m_range.width();
        const double t = m_range.yMin + (pl.bottom() - e->position().y()) / pl.height() * m_range.height();
        const QString text = QStringLiteral("(Pos,Thickness)=(%1mm, %2mm)").arg(y, 0, 'f', 1).arg(t, 0, 'f', 1);
        setToolTip(text);
        if (showPosition)
            showPosition(text);
    }

private:
    // Maps a position and a thickness into pl, with thickness growing upwards; the ranges built in
    // the constructor always span at least 10 in position and 1 in thickness.
    QPointF toPixel(const QRectF& pl, double y, double t) const
    {
        return { pl.left() + (y - m_range.xMin) / m_range.width() * pl.width(),
            pl.bottom() - (t - m_range.yMin) / m_range.height() * pl.height() };
    }
    QList<PassPoint> m_pass;
    MapRect m_range; // x: position along Y, y: thickness
};

// x appears only in the title; the points carry their own Y positions.
PassWindow::PassWindow(double x, const QList<PassPoint>& pass, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(WindowName);
    setWindowTitle(QStringLiteral("单次轨迹曲线"));
    auto* v = new QVBoxLayout(this);
    auto* tools = new QHBoxLayout;
    auto* close = new QToolButton(this);
    close->setObjectName(QStringLiteral("sbtClose"));
    close->setToolTip(QStringLiteral("关闭"));
    close->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    auto* save = new QToolButton(this);
    save->setObjectName(QStringLiteral("sbtSave"));
    save->setToolTip(QStringLiteral("存储图形为位图格式"));
    save->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    tools->addWidget(close);
    tools->addWidget(save);
    tools->addStretch(1);
    v->addLayout(tools);
    m_profile = new Profile(pass, this);
    v->addWidget(m_profile, 1);
    auto* status = new QStatusBar(this);
    m_position = new QLabel(status);
    status->addWidget(m_position, 1);
    v->addWidget(status);

    const LanguageFile lf(LanguageName());
    // One LanguageFile serves the title and the three chart texts.
    setWindowTitle(translateWindow(this, WindowName, lf, LanguageName()));
    auto text = [&lf](const char* key, const char* designed) {
        return lf.translation(WindowName, QLatin1String(key), QStringLiteral("Caption"), QString::fromUtf8(designed));
    };
    // The pass's X position is added to the title with up to 15 significant digits.
    m_profile->title = text("ChartTitle", "爬行机构单次测量数据分布图") + QStringLiteral("(%1mm)").arg(x, 0, 'g', 15);
    m_profile->bottomAxis = text("BottomAxis", "位置(mm)");
    m_profile->leftAxis = text("LeftAxis", "厚度值(mm)");
    // The status label repeats the chart's tooltip text.
    m_profile->showPosition = [this](const QString& t) { m_position->setText(t); };
    connect(close, &QToolButton::clicked, this, &QDialog::close);
    connect(save, &QToolButton::clicked, this, [this] {
        const QString name = askPictureFileName(
            this, QStringLiteral("ZDHDLine.bmp"), { QStringLiteral("Bitmaps (*.bmp)"), QStringLiteral("PNG (*.png)") });
        const QString ext = QFileInfo(name).suffix().toUpper();
        // Any other extension, or the empty name a cancelled dialog returns, saves nothing.
        if (ext == QLatin1String("BMP") || ext == QLatin1String("PNG"))
            picture().save(name, qPrintable(ext));
    });
    resize(640, 440);
}

QImage PassWindow::picture() const
{
    // Painted offscreen at the widget's current size and font, so the saved file matches what is
    // on screen.
    QImage image(m_profile->size(), QImage::Format_RGB32);
    QPainter p(&image);
    p.setFont(m_profile->font());
    m_profile->paintOn(p, QRectF(image.rect()));
    return image;
}
