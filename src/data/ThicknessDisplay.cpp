/*
 * Builds the thickness pages of the display from a THK file's ThicknessRecord. showThickness
 * starts from the parameter pages made by showParameters, then fills the numbering page, the note
 * lines, the bar chart, the reading list and the one-line summary. Readings are shown with two
 * decimals through thicknessText, which the list, the bars and the summary share, so the three
 * agree.
 */
#include "data/ThicknessDisplay.h"

#include "config/Language.h"
#include "data/NumberText.h"
#include "data/ParameterTexts.h"
#include "data/ThicknessFile.h"

namespace {

constexpr int ThicknessBars = 20;
const QString Tabs2 = QStringLiteral("\t\t");

// The page "数据库格式": which numbering the instrument used and its settings.
void showNumbering(ThicknessPages& pages, const ThicknessRecord& t, const MessageLookup& m)
{
    QList<QString> lines;
    // Each scheme reads its settings from different entries of t.words, or from the custom fields;
    // an unknown scheme leaves lines empty and the page as it was.
    switch (t.numbering()) {
    case int(PointNumbering::Sequential):
        lines = { m(Msg::NumberingSequential), m(Msg::FirstPointNumberCaption) + QString::number(t.words[1]),
            m(Msg::RowLengthCaption) + QString::number(t.words[2]) };
        break;
    case int(PointNumbering::RowColumn):
        lines = { m(Msg::NumberingRowColumn), m(Msg::LettersCaption) + QString::number(t.words[3]),
            m(Msg::FirstRowCaption) + QString::number(t.words[4]), m(Msg::LastRowCaption) + QString::number(t.words[5]),
            m(Msg::FirstColumnCaption) + QString::number(t.words[6]),
            m(Msg::PointsPerRowCaption) + QString::number(t.words[7]),
            m(Msg::AutoAdvanceCaption) + onOffText(t.words[8], m) };
        break;
    case int(PointNumbering::Custom):
        lines = { m(Msg::NumberingCustom), m(Msg::RowCountCaption) + QString::number(t.words[9]),
            m(Msg::RowPrefixCaption) + t.rowPrefix, m(Msg::RowStartCaption) + QString::number(t.rowStart),
            m(Msg::RowStepCaption) + QString::number(t.rowStep), m(Msg::ColumnSuffixCaption) + t.columnSuffix,
            m(Msg::RowLengthCaption) + QString::number(t.rowLength),
            m(Msg::AutoAdvanceCaption) + onOffText(t.layoutFlag, m) };
        break;
    default:
        break; // a numbering this program does not know: nothing to say about it
    }
    // Lines beyond NumberingLines are dropped, and slots past the lines written keep what they
    // held.
    for (int k = 0; k < lines.size() && k < NumberingLines; ++k)
        pages.numbering[static_cast<size_t>(k)] = lines[k];
}

void showNotes(ThicknessPages& pages, const ThicknessRecord& t)
{
    for (int j = 1; j <= NoteLines; ++j) {
        QString text;
        // Note j is labelled with the character of code 64 + j, so note 1 is A and note 2 is B;
        // slots past noteCount are set to empty.
        if (j <= t.noteCount)
            text = QString(QChar(char16_t(64 + j))) + QLatin1Char(':') + t.notes[j - 1].trimmed();
        pages.notes[static_cast<size_t>(j - 1)] = text;
    }
}

// The list: a head line, a rule, then a line per reading, and a further
// line for each further note that applies to it.
QString thicknessList(const ThicknessRecord& t, const MessageLookup& m)
{
    QStringList lines;
    lines << m(Msg::PointHeading) + Tabs2 + m(Msg::ThicknessHeading) + Tabs2 + m(Msg::NoteHeading);
    lines << QString(49, QLatin1Char('-'));
    for (int i = 0; i < t.readings.size(); ++i) {
        const QString head = pointName(t, i) + QLatin1Char(':') + Tabs2 + thicknessText(t.readings[i].value);
        bool first = true;
        for (int j = 0; j < t.noteCount; ++j) {
            // Bit j of a reading's noteFlags says that note j applies to it.
            if (!(t.readings[i].noteFlags & (1u << j)))
                continue;
            // The first note shares the reading's line; later notes get lines of their own,
            // indented four tabs to sit under the note column.
            lines << (first ? head + Tabs2 : QStringLiteral("\t\t\t\t")) + t.notes[j].trimmed();
            first = false;
        }
        // A reading without notes still gets its line.
        if (first)
            lines << head;
    }
    return lines.join(QLatin1Char('\n'));
}

void showBars(ChartData& chart, const ThicknessRecord& t)
{
    chart.bottomTitle.clear();
    chart.leftTitle.clear();
    chart.bottomMin = 0;
    // Bars stand at 1..n with a margin of one each side: 3 readings give an axis from 0 to 4.
    chart.bottomMax = t.readings.size() + 1;
    chart.leftMin = 0;
    chart.leftMax = t.readings.isEmpty() ? 0 : finiteOr(t.readings.first().value, 0);
    ChartSeriesData& bars = chart.seriesNo(ThicknessBars);
    bars.points.clear();
    bars.points.reserve(t.readings.size());
    for (int i = 0; i < t.readings.size(); ++i) {
        // The bar is the value as the list shows it.
        const double shown = finiteOr(thicknessText(t.readings[i].value).toDouble(), 0);
        bars.points << QPointF(i + 1, shown);
        chart.leftMax = std::max(chart.leftMax, shown);
    }
    // Readings of nothing but zeros (or none) still get an axis that has a length.
    if (chart.leftMax <= chart.leftMin)
        chart.leftMax = chart.leftMin + 1;
    bars.visible = true;
}

} // namespace

QString thicknessText(double value)
{
    return fixedDecimals(value, 2);
}

std::optional<ThicknessSummary> summariseThickness(const ThicknessRecord& t)
{
    if (t.readings.isEmpty())
        return std::nullopt;
    ThicknessSummary s;
    s.count = int(t.readings.size());
    double sum = 0;
    for (int i = 0; i < s.count; ++i) {
        const double v = t.readings[i].value;
        sum += v;
        // Strict comparison keeps the first of equal readings, so a tie names the lowest index.
        if (v < t.readings[s.thinnest].value)
            s.thinnest = i;
        if (v > t.readings[s.thickest].value)
            s.thickest = i;
    }
    // count is at least one here, since an empty record returned earlier.
    s.mean = sum / s.count;
    return s;
}

QString thicknessSummaryText(const ThicknessRecord& t)
{
    const std::optional<ThicknessSummary> s = summariseThickness(t);
    if (!s)
        return programText("ThicknessNoReadings");
    // The summary text takes, in order, the count, the mean, the thinnest value and its point, and
    // the thickest value and its point.
    return programText("ThicknessSummary")
        .arg(QString::number(s->count), thicknessText(s->mean), thicknessText(t.readings[s->thinnest].value),
            pointName(t, s->thinnest), thicknessText(t.readings[s->thickest].value), pointName(t, s->thickest));
}

DisplayContent showThickness(const CurrentRecords& records, const InstrumentModel& model, const MessageLookup& messages)
{
    const ThicknessRecord& t = records.thickness;
    DisplayContent d = showParameters(records.header, model, messages);
    showNumbering(d.thickness, t, messages);
    showNotes(d.thickness, t);
    showBars(d.chart, t);
    d.thickness.readingList = thicknessList(t, messages);
    d.thickness.summary = thicknessSummaryText(t);
    return d;
}
