#include "reports/QuickReport.h"

#include "reports/ReportSource.h"

#include <QPageSize>
#include <QPainter>
#include <QTextOption>

namespace {

// The form as measured on the paper, in millimetres from its top-left
// corner. The bands meet: each runs down to where the next one starts, and
// all are as wide as the table.
constexpr double Margin = 10.0;
constexpr double Left = 11.6;
constexpr double ColumnWidth = 62.2;
constexpr double Width = 3 * ColumnWidth;
constexpr double TitleTop = Margin;
constexpr double TitleHeight = 39.0;
constexpr double TableTop = 48.6;
constexpr double PictureBandTop = 143.9;
constexpr double RowHeight = (PictureBandTop - TableTop) / QuickReportContent::Rows;
constexpr double PictureCellWidth = 86.0;
constexpr double PictureLeft = 14.9;
constexpr double PictureTop = 146.2;
constexpr double PictureWidth = 80.7;
constexpr double PictureHeight = 70.1;
constexpr double OpinionBoxWidth = 92.9;
constexpr double OpinionBoxHeight = 61.2;
constexpr double ResultBandTop = 218.0;
constexpr double ResultBoxWidth = 177.6;
constexpr double ResultBoxHeight = 32.1;
constexpr double SignatureTop = 262.6;
constexpr double SignatureHeight = 10.9;
constexpr double HeadingHeight = 7.0; // the heading line of the opinion and result cells
constexpr double Padding = 1.5;
// The smallest type a long text is set in to stay whole in its place on the
// form; still readable on paper.
constexpr double SmallestPointSize = 5.0;
constexpr double PointSizeStep = 0.5;

QString headerPlace(const ReportSource& source, int field)
{
    return source.header.printHeader ? source.header.fields[field] : QString();
}

} // namespace

QuickReportContent QuickReportContent::fill(const ReportSource& source, const ReportTexts& texts, const QDate& today)
{
    QuickReportContent c;
    auto t = [&texts](const char* name) { return texts.quick(QString::fromLatin1(name)); };
    const ParameterPage& p = source.parameters;
    c.title = t("Title");
    c.numberCaption = t("ReportNumber");
    c.number = headerPlace(source, 10);
    c.date = today.toString(QStringLiteral("yyyy")) + t("Year") + today.toString(QStringLiteral("MM")) + t("Month")
        + today.toString(QStringLiteral("dd")) + t("Day");

    const Cell column1[Rows] = {
        { t("Model"), source.instrumentModel },
        { t("WorkpieceName"), headerPlace(source, 0) },
        { t("WorkpieceId"), headerPlace(source, 1) },
        { t("FileName"), source.file.fileName },
        { t("CheckSpec"), headerPlace(source, 2) },
        { t("Standard"), headerPlace(source, 3) },
        { t("Testpiece"), headerPlace(source, 4) },
        { t("Method"), headerPlace(source, 5) },
        { t("Date"), source.file.date },
    };
    const Cell column2[Rows] = {
        { t("Range"), p.range },
        { t("Velocity"), p.velocity },
        { t("Thickness"), p.thickness },
        { t("ProbeType"), p.probeType },
        { t("ProbeFrequency"), p.probeFrequency },
        { t("ProbeAngle"), p.probeAngle },
        { t("ProbeSize"), p.probeSize },
        { t("ProbeIndex"), p.probeFront },
        { t("Rectification"), p.rectification },
    };
    // The three DAC lines print under the names the file gave them.
    const Cell column3[Rows] = {
        { t("TransferCorrection"), p.transferCorrection },
        { source.captions.parameters.rejectionLine, p.rejectionLine },
        { source.captions.parameters.sizingLine, p.sizingLine },
        { source.captions.parameters.assessmentLine, p.assessmentLine },
        { t("FlawPosition"), QString() },
        { t("SoundPath"), source.results.soundPathA },
        { t("Depth"), source.results.depthA },
        { t("SurfaceDistance"), source.results.projectionA },
        { t("TxRxMode"), p.txRxMode },
    };
    for (int r = 0; r < Rows; ++r) {
        c.cells[r][0] = column1[r];
        c.cells[r][1] = column2[r];
        c.cells[r][2] = column3[r];
    }
    c.picture = source.screen;
    c.opinionCaption = t("Opinion");
    c.opinion = source.header.notion;
    c.resultCaption = t("Result");
    c.result = source.header.result;
    c.signatures[0] = { t("Operator"), headerPlace(source, 6) };
    c.signatures[1] = { t("OperatorLevel"), headerPlace(source, 7) };
    c.signatures[2] = { t("Supervisor"), headerPlace(source, 8) };
    c.signatures[3] = { t("Reviewer"), headerPlace(source, 9) };
    return c;
}

QuickReport::QuickReport(const ReportSource& source, const ReportTexts& texts, const QFont& font, const QDate& today)
    : m_content(QuickReportContent::fill(source, texts, today))
    , m_font(font)
    , m_title(texts.quick(QStringLiteral("FormReport")))
{
}

QPageLayout QuickReport::pageLayout() const
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(Margin, Margin, Margin, Margin),
        QPageLayout::Millimeter);
}

namespace {

// Lines break between words, and inside a word only when it is longer
// than the line (a long code, a path).
QTextOption wrapping(Qt::Alignment alignment)
{
    QTextOption option(alignment);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return option;
}

// The font, made smaller step by step, in which `text` wrapped into `box`
// fits it whole; the smallest size when even that one does not.
QFont fittingFont(QPainter& p, const QRectF& box, const QString& text, const QFont& font)
{
    QFont fitted = font;
    const QTextOption option = wrapping(Qt::AlignLeft | Qt::AlignTop);
    for (;;) {
        p.setFont(fitted);
        const QRectF needed = p.boundingRect(box, text, option);
        if (needed.height() <= box.height() && needed.width() <= box.width() + 0.5)
            return fitted;
        if (fitted.pointSizeF() - PointSizeStep < SmallestPointSize)
            return fitted;
        fitted.setPointSizeF(fitted.pointSizeF() - PointSizeStep);
    }
}

// A caption and its value in a cell, the caption in bold. A value too long
// for the line beside its caption wraps into the cell's height, in smaller
// type where it must, so the whole of it is printed.
void drawCaptioned(
    QPainter& p, const PageSpace& s, const QRectF& cellMm, const QuickReportContent::Cell& cell, const QFont& font)
{
    const QRectF inner = s.rect(cellMm.x() + Padding, cellMm.y(), cellMm.width() - 2 * Padding, cellMm.height());
    QFont bold = font;
    bold.setBold(true);
    p.setFont(bold);
    QRectF used;
    p.drawText(inner, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, cell.caption, &used);
    p.setFont(font);
    QRectF rest = inner;
    rest.setLeft(cell.caption.isEmpty() ? inner.left() : used.right() + s.length(0.8));
    if (p.fontMetrics().horizontalAdvance(cell.value) <= rest.width()) {
        p.drawText(rest, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, cell.value);
        return;
    }
    const QRectF box = rest.adjusted(0, s.length(0.4), 0, -s.length(0.4));
    p.setFont(fittingFont(p, box, cell.value, font));
    p.save();
    p.setClipRect(rest);
    p.drawText(box, cell.value, wrapping(Qt::AlignLeft | Qt::AlignVCenter));
    p.restore();
    p.setFont(font);
}

// A cell with a bold heading at its top and a box of wrapped lines below,
// in smaller type when the text needs more lines than the box has.
void drawTextCell(QPainter& p, const PageSpace& s, const QRectF& cellMm, const QString& heading, const QRectF& boxMm,
    const QString& text, const QFont& font)
{
    QFont bold = font;
    bold.setBold(true);
    p.setFont(bold);
    p.drawText(s.rect(cellMm.x() + Padding, cellMm.y(), cellMm.width() - 2 * Padding, HeadingHeight),
        Qt::AlignLeft | Qt::AlignVCenter, heading);
    const QRectF box = s.rect(boxMm.x(), boxMm.y(), boxMm.width(), boxMm.height());
    p.setFont(fittingFont(p, box, text, font));
    p.save();
    p.setClipRect(box);
    p.drawText(box, text, wrapping(Qt::AlignLeft | Qt::AlignTop));
    p.restore();
    p.setFont(font);
}

} // namespace

void QuickReport::paintPage(QPainter& p, const PageSpace& s, int) const
{
    const QuickReportContent& c = m_content;
    QPen rule(Qt::black);
    rule.setWidthF(s.length(0.25));
    p.setPen(rule);

    // Title band: the title centred on an underline, the report number at
    // the left and the date at the right of the line below.
    QFont titleFont = m_font;
    titleFont.setPointSizeF(m_font.pointSizeF() * 2.2);
    titleFont.setBold(true);
    p.setFont(titleFont);
    const QRectF titleRect = s.rect(Left, TitleTop + 6.0, Width, 14.0);
    QRectF titleUsed;
    p.drawText(titleRect, Qt::AlignHCenter | Qt::AlignBottom | Qt::TextSingleLine, c.title, &titleUsed);
    const double underline = titleRect.bottom() + s.length(1.0);
    QPen heavy = rule;
    heavy.setWidthF(s.length(0.5));
    p.setPen(heavy);
    p.drawLine(
        QPointF(titleUsed.left() - s.length(4.0), underline), QPointF(titleUsed.right() + s.length(4.0), underline));
    p.drawLine(QPointF(titleUsed.left() - s.length(4.0), underline + s.length(0.8)),
        QPointF(titleUsed.right() + s.length(4.0), underline + s.length(0.8)));
    p.setPen(rule);
    const QRectF numberLine = s.rect(Left, TableTop - 9.0, Width, 8.0);
    drawCaptioned(p, s, QRectF(Left, TableTop - 9.0, Width / 2, 8.0), { c.numberCaption, c.number }, m_font);
    p.setFont(m_font);
    p.drawText(numberLine.adjusted(0, 0, -s.length(Padding), 0), Qt::AlignRight | Qt::AlignVCenter, c.date);

    // The ruled table.
    for (int r = 0; r < QuickReportContent::Rows; ++r) {
        for (int col = 0; col < QuickReportContent::Columns; ++col) {
            const double x = Left + col * ColumnWidth;
            const double y = TableTop + r * RowHeight;
            drawCaptioned(p, s, QRectF(x, y, ColumnWidth, RowHeight), c.cells[r][col], m_font);
        }
    }
    p.drawRect(s.rect(Left, TableTop, Width, PictureBandTop - TableTop));
    for (int col = 1; col < QuickReportContent::Columns; ++col)
        p.drawLine(s.point(Left + col * ColumnWidth, TableTop), s.point(Left + col * ColumnWidth, PictureBandTop));
    for (int r = 1; r < QuickReportContent::Rows; ++r) {
        const double y = TableTop + r * RowHeight;
        const bool insideFlawCell
            = r > QuickReportContent::FlawCellFirstRow && r <= QuickReportContent::FlawCellLastRow;
        p.drawLine(s.point(Left, y), s.point(Left + (insideFlawCell ? 2 : 3) * ColumnWidth, y));
    }

    // The screen picture beside the opinion, drawn straight from memory.
    p.drawRect(s.rect(Left, PictureBandTop, PictureCellWidth, ResultBandTop - PictureBandTop));
    p.drawRect(
        s.rect(Left + PictureCellWidth, PictureBandTop, Width - PictureCellWidth, ResultBandTop - PictureBandTop));
    if (!c.picture.isNull())
        p.drawImage(s.rect(PictureLeft, PictureTop, PictureWidth, PictureHeight), c.picture);
    const double opinionLeft = Left + PictureCellWidth;
    const double opinionWidth = Width - PictureCellWidth;
    drawTextCell(p, s, QRectF(opinionLeft, PictureBandTop, opinionWidth, ResultBandTop - PictureBandTop),
        c.opinionCaption,
        QRectF(opinionLeft + (opinionWidth - OpinionBoxWidth) / 2, PictureBandTop + HeadingHeight, OpinionBoxWidth,
            OpinionBoxHeight),
        c.opinion, m_font);

    // The inspection result.
    p.drawRect(s.rect(Left, ResultBandTop, Width, SignatureTop - ResultBandTop));
    drawTextCell(p, s, QRectF(Left, ResultBandTop, Width, SignatureTop - ResultBandTop), c.resultCaption,
        QRectF(Left + (Width - ResultBoxWidth) / 2, ResultBandTop + HeadingHeight, ResultBoxWidth, ResultBoxHeight),
        c.result, m_font);

    // Two rows of two signature places.
    for (int i = 0; i < 4; ++i) {
        const QRectF cell(
            Left + (i % 2) * Width / 2, SignatureTop + (i / 2) * SignatureHeight, Width / 2, SignatureHeight);
        p.drawRect(s.rect(cell.x(), cell.y(), cell.width(), cell.height()));
        drawCaptioned(p, s, cell, c.signatures[i], m_font);
    }
}
