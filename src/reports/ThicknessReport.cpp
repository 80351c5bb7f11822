/*
 * Turns a file's thickness readings into printable lines and paints them as a paged report.
 * thicknessReportLines flattens each reading into one line per note and sets the alternating
 * shade, and the constructor keeps those lines with the header texts it looks up once through
 * texts.thickness. pageCount divides the lines by linesPerPage, and paintPage draws the full page
 * header and then the slice of lines for the page it is asked for. All positions are millimetres
 * on a Letter page and are handed to the PageSpace `s`, which places them on the painter's device.
 */
#include "reports/ThicknessReport.h"

#include <QPageSize>
#include <QPainter>

namespace {

// The page in millimetres from the paper's top-left corner (Letter: 215.9
// by 279.4).
constexpr double Margin = 10.0;
// Letter paper in millimetres, so the usable width is 215.9 - 2 × 10 = 195.9.
constexpr double PaperWidth = 215.9;
constexpr double PaperHeight = 279.4;
constexpr double Left = Margin;
constexpr double Width = PaperWidth - 2 * Margin;
// The print line, title, three rows of file data and the column headings all fit above BodyTop =
// 69.2 mm.
constexpr double HeaderHeight = 59.2;
constexpr double BodyTop = Margin + HeaderHeight;
constexpr double BodyBottom = PaperHeight - Margin;
// The body from 69.2 to 269.4 mm is 200.2 mm high, which holds 33 whole lines of 6 mm.
constexpr double LineHeight = 6.0;
constexpr double Padding = 1.5;
// The four columns: position, thickness, note letter, note.
constexpr double ColumnLeft[4] = { Left, Left + 45.0, Left + 85.0, Left + 115.0 };
constexpr double ColumnRight = Left + Width;

// Even line indices get the light grey and odd ones the dark grey (see darkShade).
const QColor LightShade(240, 240, 240);
const QColor DarkShade(224, 224, 224);

} // namespace

// Readings A (two notes) and B (no notes) give three lines: A's position and thickness with its
// first note, a line with only A's second note, and B's line with empty letter and note.
QList<ThicknessReportLine> thicknessReportLines(const QList<ReportSource::ThicknessReading>& readings)
{
    QList<ThicknessReportLine> lines;
    for (const ReportSource::ThicknessReading& r : readings) {
        if (r.notes.isEmpty()) {
            lines.append({ r.position, r.thickness, {}, {}, false });
            continue;
        }
        for (qsizetype i = 0; i < r.notes.size(); ++i) {
            ThicknessReportLine line;
            if (i == 0) {
                line.position = r.position;
                line.thickness = r.thickness;
            }
            line.letter = r.notes[i].letter;
            line.note = r.notes[i].text;
            lines.append(line);
        }
    }
    for (qsizetype i = 0; i < lines.size(); ++i)
        lines[i].darkShade = i % 2 == 1;
    return lines;
}

ThicknessReport::ThicknessReport(
    const ReportSource& source, const ReportTexts& texts, const QFont& font, const QDate& printed)
    : m_lines(thicknessReportLines(source.thicknessReadings))
    , m_font(font)
    , m_title(texts.thickness(QStringLiteral("FormReportTHK")))
{
    // Every caption comes from the thickness texts by its key, read once here so painting looks
    // nothing up.
    auto t = [&texts](const char* name) { return texts.thickness(QString::fromLatin1(name)); };
    const ParameterPage& p = source.parameters;
    m_titleText = t("Title");
    m_printed = t("Printed") + printed.toString(QStringLiteral("yyyy-MM-dd"));
    m_pageCaption = t("Page");
    // Three rows of items, each a third of the width wide; the second row has two items, so its
    // third slot stays empty.
    m_headerRows = {
        { { t("FileName"), source.file.fileName }, { t("Date"), source.file.date }, { t("Explain"), source.file.description } },
        { { t("Velocity"), p.velocity }, { t("Thickness"), p.thickness } },
        { { t("ProbeAngle"), p.probeAngle }, { t("ProbeDelay"), p.probeDelay }, { t("ProbeSize"), p.probeSize } },
    };
    m_columns[0] = t("ColumnPosition");
    m_columns[1] = t("ColumnThickness");
    m_columns[2] = t("ColumnLetter");
    m_columns[3] = t("ColumnNote");
}

// int((269.4 - 69.2) / 6) = int(33.37) = 33 lines on each page.
int ThicknessReport::linesPerPage()
{
    return int((BodyBottom - BodyTop) / LineHeight);
}

QPageLayout ThicknessReport::pageLayout() const
{
    return QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(Margin, Margin, Margin, Margin),
        QPageLayout::Millimeter);
}

int ThicknessReport::pageCount() const
{
    const int perPage = linesPerPage();
    // A ceiling division: 34 lines need (34 + 32) / 33 = 2 pages. No lines at all still give 1
    // page, so the header is printed once.
    return std::max(1, int((m_lines.size() + perPage - 1) / perPage));
}

void ThicknessReport::paintPage(QPainter& p, const PageSpace& s, int page) const
{
    QPen rule(Qt::black);
    rule.setWidthF(s.length(0.25));
    p.setPen(rule);
    QFont bold = m_font;
    bold.setBold(true);

    // The page header.
    QFont small = m_font;
    // The print date and the page number use a font 0.9 times the body size, on one 5 mm line at
    // the left and right ends.
    small.setPointSizeF(m_font.pointSizeF() * 0.9);
    p.setFont(small);
    const QRectF topLine = s.rect(Left, Margin, Width, 5.0);
    p.drawText(topLine, Qt::AlignLeft | Qt::AlignVCenter, m_printed);
    // `page` counts from 0, and the printed number counts from 1.
    p.drawText(topLine, Qt::AlignRight | Qt::AlignVCenter, m_pageCaption + QString::number(page + 1));
    QFont titleFont = bold;
    titleFont.setPointSizeF(m_font.pointSizeF() * 1.8);
    p.setFont(titleFont);
    p.drawText(s.rect(Left, Margin + 6.0, Width, 12.0), Qt::AlignCenter, m_titleText);

    // Header rows sit at 32, 39.5 and 47 mm from the top, each 7.5 mm high.
    const double rowTop = Margin + 22.0;
    const double rowHeight = 7.5;
    const double itemWidth = Width / 3;
    for (qsizetype r = 0; r < m_headerRows.size(); ++r) {
        for (qsizetype i = 0; i < m_headerRows[r].size(); ++i) {
            const QRectF item = s.rect(Left + i * itemWidth, rowTop + r * rowHeight, itemWidth - Padding, rowHeight);
            p.setFont(bold);
            QRectF used;
            // `used` receives the rectangle the bold caption actually took, so the value can start
            // right after it.
            p.drawText(item, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_headerRows[r][i].caption, &used);
            // The value font is set before elidedText because fontMetrics measures the painter's
            // current font, so elision matches what is drawn.
            p.setFont(m_font);
            QRectF rest = item;
            // The value starts 0.8 mm after the caption and is cut with an ellipsis to the room
            // left in the item.
            rest.setLeft(used.right() + s.length(0.8));
            p.drawText(rest, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                p.fontMetrics().elidedText(m_headerRows[r][i].value, Qt::ElideRight, int(rest.width())));
        }
    }
    // Headings sit one line plus 1 mm above the body: 69.2 - 6 - 1 = 62.2 mm.
    const double headingTop = BodyTop - LineHeight - 1.0;
    p.setFont(bold);
    for (int c = 0; c < 4; ++c) {
        const double right = c < 3 ? ColumnLeft[c + 1] : ColumnRight;
        p.drawText(s.rect(ColumnLeft[c] + Padding, headingTop, right - ColumnLeft[c] - 2 * Padding, LineHeight),
            Qt::AlignLeft | Qt::AlignVCenter, m_columns[c]);
    }
    // The rule is drawn 0.5 mm above the first body line, under the headings.
    p.drawLine(s.point(Left, BodyTop - 0.5), s.point(ColumnRight, BodyTop - 0.5));

    // The lines of this page.
    p.setFont(m_font);
    const int perPage = linesPerPage();
    const qsizetype first = qsizetype(page) * perPage;
    const qsizetype last = std::min(m_lines.size(), first + perPage);
    for (qsizetype i = first; i < last; ++i) {
        const ThicknessReportLine& line = m_lines[i];
        const double y = BodyTop + double(i - first) * LineHeight;
        // Only the letter and note columns get a shaded background; position and thickness stay on
        // white.
        p.fillRect(
            s.rect(ColumnLeft[2], y, ColumnRight - ColumnLeft[2], LineHeight), line.darkShade ? DarkShade : LightShade);
        const QString cells[4] = { line.position, line.thickness, line.letter, line.note };
        for (int c = 0; c < 4; ++c) {
            const double right = c < 3 ? ColumnLeft[c + 1] : ColumnRight;
            const QRectF cell = s.rect(ColumnLeft[c] + Padding, y, right - ColumnLeft[c] - 2 * Padding, LineHeight);
            p.drawText(cell, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                p.fontMetrics().elidedText(cells[c], Qt::ElideRight, int(cell.width())));
        }
    }
}
