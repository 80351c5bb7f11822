#include "reports/SpreadsheetReport.h"

#include "config/Messages.h"
#include "reports/ChartPicture.h"

#include <QRegularExpression>

namespace {

// Where a cell's text comes from.
enum class From {
    Message,   // numbered message `number`
    Caption,   // the current caption of the label `control`
    Text,      // the current text of the field or panel `control`
    Header,    // report header field `number` (1..11), the settings page's cxTSet1..11
    Model,     // the instrument model, cxTSet12
    Result,    // the memo "探伤结果：", all lines
    Notion,    // the memo "意见：", all lines
    Parameter, // row `number` of the full parameter list
    Empty,     // an empty text: what the template holds there goes
    Date,      // the report's date and time
    ModelId,   // the instrument's identifier
};

struct CellRule {
    const char* ref;
    From from;
    int number = 0;
    const char* control = nullptr;
    bool headerOnly = false; // written only when the header is printed
};

constexpr CellRule msg(const char* ref, int n)
{
    return { ref, From::Message, n };
}
constexpr CellRule cap(const char* ref, const char* control)
{
    return { ref, From::Caption, 0, control };
}
constexpr CellRule txt(const char* ref, const char* control)
{
    return { ref, From::Text, 0, control };
}
constexpr CellRule hdr(const char* ref, int field)
{
    return { ref, From::Header, field, nullptr, true };
}
constexpr CellRule par(const char* ref, int row)
{
    return { ref, From::Parameter, row };
}
constexpr CellRule is(const char* ref, From from, bool headerOnly = false)
{
    return { ref, from, 0, nullptr, headerOnly };
}

// The tables keep one sheet row to a line.
// clang-format off

// The general report: captions and values of the parameter page in three
// pairs of columns, the header fields on the left, the memos below.
constexpr CellRule GeneralReport[] = {
    msg("A1", 95),
    msg("A2", 96), hdr("B2", 11), is("C2", From::Date),
    msg("A3", 97), is("B3", From::Model), cap("C3", "cxlParaName1"), txt("D3", "cxText1"), cap("E3", "cxlParaName9"), txt("F3", "cxText9"),
    cap("A4", "cxlParaName19"), hdr("B4", 1), cap("C4", "cxlParaName2"), txt("D4", "cxText2"), cap("E4", "cxlParaName10"), txt("F4", "cxText10"),
    cap("A5", "cxlParaName20"), hdr("B5", 2), cap("C5", "cxlParaName3"), txt("D5", "cxText3"), cap("E5", "cxlParaName11"), txt("F5", "cxText11"),
    msg("A6", 55), txt("B6", "pnlFileName"), cap("C6", "cxlParaName4"), txt("D6", "cxText4"), cap("E6", "cxlParaName12"), txt("F6", "cxText12"),
    cap("A7", "cxlParaName21"), hdr("B7", 3), cap("C7", "cxlParaName5"), txt("D7", "cxText5"), msg("E7", 99),
    cap("A8", "cxlParaName22"), hdr("B8", 4), cap("C8", "cxlParaName6"), txt("D8", "cxText6"), cap("E8", "Label1"), txt("F8", "panResult1"),
    cap("A9", "cxlParaName23"), hdr("B9", 5), cap("C9", "cxlParaName7"), txt("D9", "cxText7"), cap("E9", "Label2"), txt("F9", "panResult2"),
    cap("A10", "cxlParaName24"), hdr("B10", 6), cap("C10", "cxlParaName8"), txt("D10", "cxText8"), cap("E10", "Label3"), txt("F10", "panResult3"),
    msg("A11", 98), txt("B11", "pnlTime"), cap("C11", "cxlParaName14"), txt("D11", "cxText14"), cap("E11", "cxlParaName13"), txt("F11", "cxText13"),
    cap("E12", "cxlParaName18"),
    is("E13", From::Notion),
    cap("A14", "cxlParaName17"), is("B14", From::Result),
    cap("A15", "cxlParaName25"), hdr("B15", 7), cap("C15", "cxlParaName26"), hdr("D15", 8),
    cap("A16", "cxlParaName27"), hdr("B16", 9), cap("C16", "cxlParaName28"), hdr("D16", 10),
};

// The flaw detection record: the parameter list's values under numbered
// captions, the first page of gate results under the captions the window
// gives them, and places the inspector fills in by hand, emptied on every
// report.
constexpr CellRule DetectionRecord[] = {
    msg("A1", 95),
    msg("A2", 132), msg("B2", 96), is("C2", From::Empty), msg("D2", 134), is("E2", From::Empty),
    msg("B3", 98), txt("C3", "pnlTime"), msg("D3", 135), is("E3", From::Empty),
    msg("B4", 133), is("C4", From::Empty), msg("D4", 136), is("E4", From::Empty),
    msg("A5", 137), cap("B5", "cxlParaName19"), hdr("C5", 1), msg("H5", 139), is("I5", From::Empty),
    cap("B6", "cxlParaName20"), hdr("C6", 2), msg("D6", 138), is("E6", From::Empty), msg("H6", 140), is("I6", From::Empty),
    msg("A7", 141), msg("B7", 142), is("C7", From::Empty), msg("D7", 211), par("E7", 11), msg("F7", 268), par("G7", 68), msg("H7", 267), par("I7", 67),
    cap("B8", "cxlParaName4"), txt("C8", "cxText4"), msg("D8", 242), par("E8", 42), msg("F8", 245), par("G8", 45), msg("H8", 203), par("I8", 3),
    msg("A9", 143), msg("B9", 97), is("C9", From::Model), msg("D9", 215), par("E9", 15), msg("F9", 244), par("G9", 44), msg("H9", 217), par("I9", 17),
    msg("B10", 200), par("C10", 0), msg("D10", 201), par("E10", 1), msg("F10", 218), par("G10", 18), msg("H10", 221), par("I10", 21),
    msg("B11", 202), par("C11", 2), msg("D11", 208), par("E11", 8), msg("F11", 219), par("G11", 19), msg("H11", 222), par("I11", 22),
    msg("B12", 210), par("C12", 10), msg("D12", 212), par("E12", 12), msg("F12", 220), par("G12", 20), msg("H12", 223), par("I12", 23),
    msg("B13", 144),
    msg("B14", 262), par("C14", 62), msg("D14", 258), par("E14", 58), msg("F14", 259), par("G14", 59), msg("H14", 260), par("I14", 60),
    msg("A15", 145), cap("B15", "Label1"), txt("C15", "panResult1"), cap("D15", "Label2"), txt("E15", "panResult2"), cap("F15", "Label3"), txt("G15", "panResult3"), cap("H15", "Label4"), txt("I15", "panResult4"),
    cap("B16", "Label5"), txt("C16", "panResult5"), cap("D16", "Label6"), txt("E16", "panResult6"), cap("F16", "Label7"), txt("G16", "panResult7"), cap("H16", "Label8"), txt("I16", "panResult8"),
    msg("A17", 146), msg("B17", 99),
    msg("B18", 148), is("C18", From::Empty), msg("D18", 149), is("E18", From::Empty), msg("F18", 150), is("G18", From::Empty),
    msg("B19", 147),
    msg("B20", 151), is("C20", From::Empty), msg("D20", 152), is("E20", From::Empty), msg("F20", 153), is("G20", From::Empty), msg("H20", 154), is("I20", From::Empty),
    cap("E21", "cxlParaName18"),
    is("E22", From::Notion, true),
    msg("A23", 57),
    msg("A24", 155), hdr("B24", 4), msg("F24", 156), is("G24", From::Empty, true), msg("H24", 157), hdr("I24", 7),
    msg("A25", 158), is("B25", From::Result, true), msg("D25", 159), hdr("E25", 9), msg("F25", 160), hdr("G25", 10), msg("H25", 161), is("I25", From::Empty, true),
};

// The insulator and bushing forms: only the instrument and the probe.
constexpr CellRule InsulatorForm[] = {
    is("C5", From::Model), is("G5", From::ModelId), txt("J5", "pProbeID"),
};
constexpr CellRule InsulatorVelocity[] = { txt("J6", "cxText2") };

// clang-format on

// "AB12" -> row 12, column 28.
void parseRef(const char* ref, int& row, int& column)
{
    column = 0;
    while (*ref >= 'A' && *ref <= 'Z')
        column = column * 26 + (*ref++ - 'A' + 1);
    row = QByteArray(ref).toInt();
}

// A memo's lines, broken as a spreadsheet cell breaks them (line feeds).
QString memoLines(const QString& text)
{
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r"));
    return QString(text).replace(breaks, QStringLiteral("\n"));
}

QString cellText(const CellRule& rule, const ReportSource& s, const MessageLookup& messages, const QDateTime& now)
{
    switch (rule.from) {
    case From::Message:
        return messages(rule.number);
    case From::Caption:
        return s.caption(QLatin1String(rule.control));
    case From::Text:
        return s.text(QLatin1String(rule.control));
    case From::Header:
        return s.header.fields[rule.number - 1];
    case From::Model:
        return s.instrumentModel;
    case From::Result:
        return memoLines(s.header.result);
    case From::Notion:
        return memoLines(s.header.notion);
    case From::Parameter:
        return s.allParameters.value(rule.number);
    case From::Empty:
        return {};
    case From::Date:
        return now.toString(messages(Msg::ReportDateFormat));
    case From::ModelId:
        return s.modelId;
    }
    return {};
}

// The fields whose texts are measured values or settings: the parameter
// page's values and the result panels (a unit or a word in them keeps them
// texts). The file name, its date and the probe's model are names.
bool holdsMeasurement(const CellRule& rule)
{
    if (rule.from == From::Parameter)
        return true;
    if (rule.from != From::Text)
        return false;
    const QLatin1String control(rule.control);
    return control.startsWith(QLatin1String("cxText")) || control.startsWith(QLatin1String("panResult"));
}

template <size_t N>
void addCells(SpreadsheetContent& content, const CellRule (&rules)[N], const ReportSource& s,
    const MessageLookup& messages, const QDateTime& now)
{
    for (const CellRule& rule : rules) {
        if (rule.headerOnly && !s.header.printHeader)
            continue;
        SheetCell cell;
        parseRef(rule.ref, cell.row, cell.column);
        cell.text = cellText(rule, s, messages, now);
        cell.numeric = holdsMeasurement(rule);
        content.cells << cell;
    }
}

QString gridCell(const QList<QStringList>& grid, int row, int column)
{
    return grid.value(row).value(column);
}

// The waveform (columns R and S) and the DAC curve (T to V) as numbers from
// row 2 down, one row per point of the hidden grids, under the DAC grid's
// headings in row 1. The curve only when the file recorded one.
void addCurveColumns(SpreadsheetContent& content, const ReportSource& s)
{
    constexpr int R = 18;
    for (int c = 1; c <= 3; ++c)
        content.cells << SheetCell{ 1, R + 1 + c, gridCell(s.dacGrid, 0, c) };
    const bool withCurve = s.tcgDacMode != 0 && s.dacPointCount > 1;
    for (int i = 0; i < 2 * s.tracePoints; ++i) {
        content.cells << SheetCell{ i + 2, R, gridCell(s.resultGrid, i + 1, 0), true };
        content.cells << SheetCell{ i + 2, R + 1, gridCell(s.resultGrid, i + 1, 1), true };
        if (withCurve)
            for (int c = 1; c <= 3; ++c)
                content.cells << SheetCell{ i + 2, R + 1 + c, gridCell(s.dacGrid, i + 1, c), true };
    }
}

} // namespace

bool IsSpreadsheetTemplate(const QString& t)
{
    static const QStringList names = { QStringLiteral("REPORT"), QStringLiteral("TSV"), QStringLiteral("TSV1"),
        QStringLiteral("M1"), QStringLiteral("M2"), QStringLiteral("M3"), QStringLiteral("M4") };
    return names.contains(t);
}

SpreadsheetContent SpreadsheetReportContent(
    const ReportSource& source, const QString& t, const MessageLookup& messages, const QDateTime& now)
{
    SpreadsheetContent content;
    // The insulator forms keep the template's own title.
    if (!t.startsWith(u'M'))
        content.title = messages(Msg::ReportTitle);
    if (t == QLatin1String("REPORT")) {
        addCells(content, GeneralReport, source, messages, now);
        content.picture = source.screen;
        // Under the form, whose opinion and result rows have room for four
        // lines of text each.
        content.pictureAt = { 20, 297 };
    } else if (t == QLatin1String("TSV") || t == QLatin1String("TSV1")) {
        addCells(content, DetectionRecord, source, messages, now);
        if (t == QLatin1String("TSV")) {
            if (source.chart)
                content.picture = ChartPicture(*source.chart);
            content.pictureAt = { 15, 410 };
        } else {
            addCurveColumns(content, source);
        }
    } else if (t.size() == 2 && t.front() == u'M' && t.back() >= u'1' && t.back() <= u'4') {
        addCells(content, InsulatorForm, source, messages, now);
        if (t == QLatin1String("M1") || t == QLatin1String("M3"))
            addCells(content, InsulatorVelocity, source, messages, now);
        content.picture = source.screen;
        content.pictureAt = { 27, t == QLatin1String("M3") ? 320.0 : 324.0 };
    }
    return content;
}

SpreadsheetOutcome WriteSpreadsheetReport(
    const ReportSource& source, const QString& templateName, const MessageLookup& messages, const QDateTime& now)
{
    return WriteSpreadsheet(SpreadsheetReportContent(source, templateName, messages, now), TemplatePath(templateName),
        UnusedReportPath(ReportFolder(), ReportStemOf(source.fileName, templateName)));
}
