#include "data/ThicknessDisplay.h"

#include "config/Language.h"
#include "data/NumberText.h"
#include "data/ParameterTexts.h"
#include "data/ThicknessFile.h"

namespace {

constexpr int FirstFormatLabel = 12; // cxLTitle12..19: the numbering of the points
constexpr int FirstNoteLabel = 20;   // cxLTitle20..26: notes A..G
constexpr int NoteLabels = 7;
constexpr int ThicknessBars = 20;
const QString Tabs2 = QStringLiteral("\t\t");

QString label(int n)
{
    return QStringLiteral("cxLTitle") + QString::number(n);
}

// The page "数据库格式": which numbering the instrument used and its settings.
void showNumbering(DisplayContent& d, const ThicknessRecord& t, const MessageLookup& m)
{
    QList<QString> lines;
    switch (t.numbering()) {
    case int(PointNumbering::Sequential):
        lines = { m(Msg::NumberingSequential), m(Msg::FirstPointNumberCaption) + QString::number(t.W[1]),
            m(Msg::RowLengthCaption) + QString::number(t.W[2]) };
        break;
    case int(PointNumbering::RowColumn):
        lines = { m(Msg::NumberingRowColumn), m(Msg::LettersCaption) + QString::number(t.W[3]),
            m(Msg::FirstRowCaption) + QString::number(t.W[4]), m(Msg::LastRowCaption) + QString::number(t.W[5]),
            m(Msg::FirstColumnCaption) + QString::number(t.W[6]), m(Msg::PointsPerRowCaption) + QString::number(t.W[7]),
            m(Msg::AutoAdvanceCaption) + OnOffText(t.W[8], m) };
        break;
    case int(PointNumbering::Custom):
        lines = { m(Msg::NumberingCustom), m(Msg::RowCountCaption) + QString::number(t.W[9]),
            m(Msg::RowPrefixCaption) + t.RowPrefix, m(Msg::RowStartCaption) + QString::number(t.RowStart),
            m(Msg::RowStepCaption) + QString::number(t.RowStep), m(Msg::ColumnSuffixCaption) + t.ColumnSuffix,
            m(Msg::RowLengthCaption) + QString::number(t.RowLength),
            m(Msg::AutoAdvanceCaption) + OnOffText(t.LayoutFlag, m) };
        break;
    default:
        break; // a numbering this program does not know: nothing to say about it
    }
    for (int k = 0; k < lines.size(); ++k)
        d.texts.insert(label(FirstFormatLabel + k), lines[k]);
}

void showNotes(DisplayContent& d, const ThicknessRecord& t)
{
    for (int j = 1; j <= NoteLabels; ++j) {
        QString text;
        if (j <= t.NoteCount)
            text = QString(QChar(char16_t(64 + j))) + QLatin1Char(':') + t.Notes[j - 1].trimmed();
        d.texts.insert(label(FirstNoteLabel + j - 1), text);
    }
}

// The list: a head line, a rule, then a line per reading, and a further
// line for each further note that applies to it.
QString thicknessList(const ThicknessRecord& t, const MessageLookup& m)
{
    QStringList lines;
    lines << m(Msg::PointHeading) + Tabs2 + m(Msg::ThicknessHeading) + Tabs2 + m(Msg::NoteHeading);
    lines << QString(49, QLatin1Char('-'));
    for (int i = 0; i < t.Readings.size(); ++i) {
        const QString head = PointName(t, i) + QLatin1Char(':') + Tabs2 + ThicknessText(t.Readings[i].Value);
        bool first = true;
        for (int j = 0; j < t.NoteCount; ++j) {
            if (!(t.Readings[i].NoteFlags & (1u << j)))
                continue;
            lines << (first ? head + Tabs2 : QStringLiteral("\t\t\t\t")) + t.Notes[j].trimmed();
            first = false;
        }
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
    chart.bottomMax = t.Readings.size() + 1;
    chart.leftMin = 0;
    chart.leftMax = t.Readings.isEmpty() ? 0 : FiniteOr(t.Readings.first().Value, 0);
    ChartSeriesData& bars = chart.seriesNo(ThicknessBars);
    bars.points.clear();
    bars.points.reserve(t.Readings.size());
    for (int i = 0; i < t.Readings.size(); ++i) {
        // The bar is the value as the list shows it.
        const double shown = FiniteOr(ThicknessText(t.Readings[i].Value).toDouble(), 0);
        bars.points << QPointF(i + 1, shown);
        chart.leftMax = std::max(chart.leftMax, shown);
    }
    // Readings of nothing but zeros (or none) still get an axis that has a length.
    if (chart.leftMax <= chart.leftMin)
        chart.leftMax = chart.leftMin + 1;
    bars.visible = true;
}

} // namespace

QString ThicknessText(double value)
{
    return FixedDecimals(value, 2);
}

std::optional<ThicknessSummary> SummariseThickness(const ThicknessRecord& t)
{
    if (t.Readings.isEmpty())
        return std::nullopt;
    ThicknessSummary s;
    s.count = int(t.Readings.size());
    double sum = 0;
    for (int i = 0; i < s.count; ++i) {
        const double v = t.Readings[i].Value;
        sum += v;
        if (v < t.Readings[s.thinnest].Value)
            s.thinnest = i;
        if (v > t.Readings[s.thickest].Value)
            s.thickest = i;
    }
    s.mean = sum / s.count;
    return s;
}

QString ThicknessSummaryText(const ThicknessRecord& t)
{
    const std::optional<ThicknessSummary> s = SummariseThickness(t);
    if (!s)
        return ProgramText("ThicknessNoReadings");
    return ProgramText("ThicknessSummary")
        .arg(QString::number(s->count), ThicknessText(s->mean), ThicknessText(t.Readings[s->thinnest].Value),
            PointName(t, s->thinnest), ThicknessText(t.Readings[s->thickest].Value), PointName(t, s->thickest));
}

DisplayContent ShowThickness(const CurrentRecords& records, const InstrumentModel& model, const MessageLookup& messages)
{
    const ThicknessRecord& t = records.Thickness;
    DisplayContent d = ShowParameters(records.FileSet, model, messages);
    showNumbering(d, t, messages);
    showNotes(d, t);
    showBars(d.chart, t);
    d.texts.insert(QStringLiteral("cxMemo3"), thicknessList(t, messages));
    d.texts.insert(QLatin1String(ThicknessSummaryLabel), ThicknessSummaryText(t));
    return d;
}
