#include "reports/SpreadsheetReport.h"

#include "config/Messages.h"
#include "data/NumberText.h"
#include "data/ParameterTexts.h"
#include "reports/ChartPicture.h"

#include <QRegularExpression>

namespace {

// Where a cell's text comes from.
enum class From {
    Message,          // message `message`
    ParameterCaption, // the caption of the parameter page's field `parameter`
    ParameterValue,   // its value
    ResultCaption,    // the caption of the result panel `result`
    ResultValue,      // its value
    HeaderCaption,    // the caption of report header field `number` (1..11)
    Header,           // report header field `number` (1..11), as the settings page holds it
    ResultMemoCaption, // the caption of the inspection result
    OpinionCaption,    // the caption of the opinion
    Model,            // the instrument model of the settings page
    Result,           // the inspection result, all lines
    Notion,           // the opinion, all lines
    ParameterName,    // the name of row `number` of the full parameter list
    Parameter,        // its value
    FileName,         // the file panels: the file's name, its date, the probe model
    FileDate,
    ProbeName,
    Empty,            // an empty text: what the template holds there goes
    Date,             // the report's date and time
    ModelId,          // the instrument's identifier
};

struct CellRule {
    const char* ref;
    From from;
    int number = 0;
    Msg message = Msg::ReportTitle;
    QString ParameterPage::*parameter = nullptr;
    QString ResultPanelTexts::*result = nullptr;
    bool headerOnly = false; // written only when the header is printed
};

using P = ParameterPage;
using R = ResultPanelTexts;

constexpr CellRule msg(const char* ref, Msg m)
{
    return { ref, From::Message, 0, m };
}
// The caption of a parameter page field and its value.
constexpr CellRule cap(const char* ref, QString P::*field)
{
    return { ref, From::ParameterCaption, 0, Msg::ReportTitle, field };
}
constexpr CellRule val(const char* ref, QString P::*field)
{
    return { ref, From::ParameterValue, 0, Msg::ReportTitle, field };
}
// The caption of a result panel and its value.
constexpr CellRule cap(const char* ref, QString R::*panel)
{
    return { ref, From::ResultCaption, 0, Msg::ReportTitle, nullptr, panel };
}
constexpr CellRule val(const char* ref, QString R::*panel)
{
    return { ref, From::ResultValue, 0, Msg::ReportTitle, nullptr, panel };
}
// The report header fields of the settings page, numbered in its order.
enum class H : int {
    WorkpieceName = 1,
    WorkpieceNumber,
    CheckSpecification,
    AcceptanceStandard,
    ReferenceBlock,
    Method,
    Operator,
    OperatorLevel,
    Supervisor,
    Reviewer,
    ReportNumber,
};
// The caption of a report header field, and the field as typed.
constexpr CellRule hdrCap(const char* ref, H field)
{
    return { ref, From::HeaderCaption, static_cast<int>(field) };
}
constexpr CellRule hdr(const char* ref, H field)
{
    return { ref, From::Header, static_cast<int>(field), Msg::ReportTitle, nullptr, nullptr, true };
}
// A row of the full parameter list: its name, and its value.
using L = ParameterRow;
constexpr CellRule rowName(const char* ref, ParameterRow r)
{
    return { ref, From::ParameterName, parameterRowNumber(r) };
}
constexpr CellRule row(const char* ref, ParameterRow r)
{
    return { ref, From::Parameter, parameterRowNumber(r) };
}
constexpr CellRule is(const char* ref, From from, bool headerOnly = false)
{
    return { ref, from, 0, Msg::ReportTitle, nullptr, nullptr, headerOnly };
}

// The tables keep one sheet row to a line.
// clang-format off

// The general report: captions and values of the parameter page in three
// pairs of columns, the header fields on the left, the memos below.
constexpr CellRule GeneralReport[] = {
    msg("A1", Msg::ReportFormTitle),
    msg("A2", Msg::ReportNumberCaption), hdr("B2", H::ReportNumber), is("C2", From::Date),
    msg("A3", Msg::InstrumentModelCaption), is("B3", From::Model), cap("C3", &P::range), val("D3", &P::range), cap("E3", &P::transferCorrection), val("F3", &P::transferCorrection),
    hdrCap("A4", H::WorkpieceName), hdr("B4", H::WorkpieceName), cap("C4", &P::velocity), val("D4", &P::velocity), cap("E4", &P::rejectionLine), val("F4", &P::rejectionLine),
    hdrCap("A5", H::WorkpieceNumber), hdr("B5", H::WorkpieceNumber), cap("C5", &P::thickness), val("D5", &P::thickness), cap("E5", &P::sizingLine), val("F5", &P::sizingLine),
    msg("A6", Msg::StoredFileNameTitle), is("B6", From::FileName), cap("C6", &P::probeType), val("D6", &P::probeType), cap("E6", &P::assessmentLine), val("F6", &P::assessmentLine),
    hdrCap("A7", H::CheckSpecification), hdr("B7", H::CheckSpecification), cap("C7", &P::probeFrequency), val("D7", &P::probeFrequency), msg("E7", Msg::FlawPositionCaption),
    hdrCap("A8", H::AcceptanceStandard), hdr("B8", H::AcceptanceStandard), cap("C8", &P::probeAngle), val("D8", &P::probeAngle), cap("E8", &R::soundPathA), val("F8", &R::soundPathA),
    hdrCap("A9", H::ReferenceBlock), hdr("B9", H::ReferenceBlock), cap("C9", &P::probeSize), val("D9", &P::probeSize), cap("E9", &R::depthA), val("F9", &R::depthA),
    hdrCap("A10", H::Method), hdr("B10", H::Method), cap("C10", &P::probeFront), val("D10", &P::probeFront), cap("E10", &R::projectionA), val("F10", &R::projectionA),
    msg("A11", Msg::TestDateCaption), is("B11", From::FileDate), cap("C11", &P::rectification), val("D11", &P::rectification), cap("E11", &P::txRxMode), val("F11", &P::txRxMode),
    is("E12", From::OpinionCaption),
    is("E13", From::Notion),
    is("A14", From::ResultMemoCaption), is("B14", From::Result),
    hdrCap("A15", H::Operator), hdr("B15", H::Operator), hdrCap("C15", H::OperatorLevel), hdr("D15", H::OperatorLevel),
    hdrCap("A16", H::Supervisor), hdr("B16", H::Supervisor), hdrCap("C16", H::Reviewer), hdr("D16", H::Reviewer),
};

// The flaw detection record: the parameter list's values under numbered
// captions, the first page of gate results under the captions the window
// gives them, and places the inspector fills in by hand, emptied on every
// report.
constexpr CellRule DetectionRecord[] = {
    msg("A1", Msg::ReportFormTitle),
    msg("A2", Msg::GeneralInformationHeading), msg("B2", Msg::ReportNumberCaption), is("C2", From::Empty), msg("D2", Msg::InspectionSiteCaption), is("E2", From::Empty),
    msg("B3", Msg::TestDateCaption), is("C3", From::FileDate), msg("D3", Msg::ResponsibleUnitCaption), is("E3", From::Empty),
    msg("B4", Msg::ProjectCaption), is("C4", From::Empty), msg("D4", Msg::ClientCaption), is("E4", From::Empty),
    msg("A5", Msg::WorkpieceHeading), hdrCap("B5", H::WorkpieceName), hdr("C5", H::WorkpieceName), msg("H5", Msg::HeatTreatmentCaption), is("I5", From::Empty),
    hdrCap("B6", H::WorkpieceNumber), hdr("C6", H::WorkpieceNumber), msg("D6", Msg::MaterialCaption), is("E6", From::Empty), msg("H6", Msg::SurfaceRoughnessCaption), is("I6", From::Empty),
    msg("A7", Msg::ProbeHeading), msg("B7", Msg::CouplantCaption), is("C7", From::Empty), rowName("D7", L::TxRxMode), row("E7", L::TxRxMode), rowName("F7", L::CrystalSize), row("G7", L::CrystalSize), rowName("H7", L::ProbeFrequency), row("I7", L::ProbeFrequency),
    cap("B8", &P::probeType), val("C8", &P::probeType), rowName("D8", L::ProbeAngle), row("E8", L::ProbeAngle), rowName("F8", L::ProbeFront), row("G8", L::ProbeFront), rowName("H8", L::ProbeDelay), row("I8", L::ProbeDelay),
    msg("A9", Msg::InstrumentSettingsHeading), msg("B9", Msg::InstrumentModelCaption), is("C9", From::Model), rowName("D9", L::Gain), row("E9", L::Gain), rowName("F9", L::WorkpieceThickness), row("G9", L::WorkpieceThickness), rowName("H9", L::RepetitionRate), row("I9", L::RepetitionRate),
    rowName("B10", L::Range), row("C10", L::Range), rowName("D10", L::Velocity), row("E10", L::Velocity), rowName("F10", L::GateAStart), row("G10", L::GateAStart), rowName("H10", L::GateBStart), row("I10", L::GateBStart),
    rowName("B11", L::DisplayDelay), row("C11", L::DisplayDelay), rowName("D11", L::OutputImpedance), row("E11", L::OutputImpedance), rowName("F11", L::GateAWidth), row("G11", L::GateAWidth), rowName("H11", L::GateBWidth), row("I11", L::GateBWidth),
    rowName("B12", L::Detection), row("C12", L::Detection), rowName("D12", L::Reject), row("E12", L::Reject), rowName("F12", L::GateAThreshold), row("G12", L::GateAThreshold), rowName("H12", L::GateBThreshold), row("I12", L::GateBThreshold),
    msg("B13", Msg::SensitivitySettingsHeading),
    rowName("B14", L::TransferCorrection), row("C14", L::TransferCorrection), rowName("D14", L::RejectionLine), row("E14", L::RejectionLine), rowName("F14", L::SizingLine), row("G14", L::SizingLine), rowName("H14", L::AssessmentLine), row("I14", L::AssessmentLine),
    msg("A15", Msg::MeasurementResultsHeading), cap("B15", &R::soundPathA), val("C15", &R::soundPathA), cap("D15", &R::depthA), val("E15", &R::depthA), cap("F15", &R::projectionA), val("G15", &R::projectionA), cap("H15", &R::heightA), val("I15", &R::heightA),
    cap("B16", &R::soundPathB), val("C16", &R::soundPathB), cap("D16", &R::depthB), val("E16", &R::depthB), cap("F16", &R::projectionB), val("G16", &R::projectionB), cap("H16", &R::heightB), val("I16", &R::heightB),
    msg("A17", Msg::FlawRecordHeading), msg("B17", Msg::FlawPositionCaption),
    msg("B18", Msg::FlawPlaceCaption), is("C18", From::Empty), msg("D18", Msg::FlawDepthCaption), is("E18", From::Empty), msg("F18", Msg::IndicatedLengthCaption), is("G18", From::Empty),
    msg("B19", Msg::FlawAssessmentHeading),
    msg("B20", Msg::EchoAmplitudeCaption), is("C20", From::Empty), msg("D20", Msg::FlawTypeCaption), is("E20", From::Empty), msg("F20", Msg::FlawGradeCaption), is("G20", From::Empty), msg("H20", Msg::FlawResultCaption), is("I20", From::Empty),
    is("E21", From::OpinionCaption),
    is("E22", From::Notion, true),
    msg("A23", Msg::StoredDescriptionTitle),
    msg("A24", Msg::AcceptanceStandardCaption), hdr("B24", H::AcceptanceStandard), msg("F24", Msg::AcceptanceLevelCaption), is("G24", From::Empty, true), msg("H24", Msg::InspectorCaption), hdr("I24", H::Operator),
    msg("A25", Msg::InspectionResultCaption), is("B25", From::Result, true), msg("D25", Msg::TechnicalSupervisorCaption), hdr("E25", H::Supervisor), msg("F25", Msg::ReviewerCaption), hdr("G25", H::Reviewer), msg("H25", Msg::ReportDateCaption), is("I25", From::Empty, true),
};

// The insulator and bushing forms: only the instrument and the probe.
constexpr CellRule InsulatorForm[] = {
    is("C5", From::Model), is("G5", From::ModelId), is("J5", From::ProbeName),
};
constexpr CellRule InsulatorVelocity[] = { val("J6", &P::velocity) };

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

QString headerCaption(const ReportHeaderCaptions& captions, int field)
{
    return field >= 1 && field <= 11 ? captions.headerFields[static_cast<size_t>(field - 1)] : QString();
}

QString cellText(const CellRule& rule, const ReportSource& s, const MessageLookup& messages, const QDateTime& now)
{
    switch (rule.from) {
    case From::Message:
        return messages(rule.message);
    case From::ParameterCaption:
        return s.captions.parameters.*rule.parameter;
    case From::ParameterValue:
        return s.parameters.*rule.parameter;
    case From::ResultCaption:
        return s.captions.results.*rule.result;
    case From::ResultValue:
        return s.results.*rule.result;
    case From::HeaderCaption:
        return headerCaption(s.captions.header, rule.number);
    case From::Header:
        return s.header.fields[rule.number - 1];
    case From::ResultMemoCaption:
        return s.captions.header.inspectionResult;
    case From::OpinionCaption:
        return s.captions.header.opinion;
    case From::Model:
        return s.instrumentModel;
    case From::Result:
        return memoLines(s.header.result);
    case From::Notion:
        return memoLines(s.header.notion);
    case From::ParameterName:
        return messages(messageNumber(Msg::ParameterListFirstRow) + rule.number);
    case From::Parameter:
        return s.allParameters.value(rule.number);
    case From::FileName:
        return s.file.fileName;
    case From::FileDate:
        return s.file.date;
    case From::ProbeName:
        return s.file.probeName;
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
// page's values, the result panels and the full parameter list (a unit or
// a word in them keeps them texts). The file name, its date and the probe's
// model are names.
bool holdsMeasurement(const CellRule& rule)
{
    return rule.from == From::Parameter || rule.from == From::ParameterValue || rule.from == From::ResultValue;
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

// The waveform (columns R and S) and the DAC curve (T to V) as numbers from
// row 2 down, two rows per trace column (the sound path with the first
// half-wave's sample, then with the second's, which only radio-frequency
// display fills), under the DAC lines' captions in row 1. The curve only
// when the file recorded one.
void addCurveColumns(SpreadsheetContent& content, const ReportSource& s)
{
    constexpr int R = 18;
    const std::array<QString, DacLineCount> lineCaptions = { s.captions.parameters.rejectionLine,
        s.captions.parameters.sizingLine, s.captions.parameters.assessmentLine };
    for (int line = 0; line < DacLineCount; ++line)
        content.cells << SheetCell{ 1, R + 2 + line, s.dac.isEmpty() ? QString() : lineCaptions[size_t(line)] };
    const bool withCurve = s.tcgDacMode != 0 && s.dacPointCount > 1;
    const qsizetype columns = s.trace.paths.size();
    for (int i = 0; i < 2 * s.tracePoints; ++i) {
        const int column = i / 2;
        const bool second = i % 2 == 1;
        QString path;
        QString sample;
        if (column < columns) {
            path = fixedDecimals(s.trace.paths[column], 2);
            sample = QString::number(s.trace.samples.value(second ? columns + column : column));
        }
        content.cells << SheetCell{ i + 2, R, path, true };
        content.cells << SheetCell{ i + 2, R + 1, sample, true };
        if (withCurve)
            for (int line = 0; line < DacLineCount; ++line) {
                const QList<double>& values = s.dac.lines[size_t(line)];
                const QString text = column < values.size() ? fixedDecimals(values[column], 2) : QString();
                content.cells << SheetCell{ i + 2, R + 2 + line, text, true };
            }
    }
}

} // namespace

bool isSpreadsheetTemplate(const QString& t)
{
    static const QStringList names = { QStringLiteral("REPORT"), QStringLiteral("TSV"), QStringLiteral("TSV1"),
        QStringLiteral("M1"), QStringLiteral("M2"), QStringLiteral("M3"), QStringLiteral("M4") };
    return names.contains(t);
}

SpreadsheetContent spreadsheetReportContent(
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
                content.picture = chartPicture(*source.chart);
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

SpreadsheetOutcome writeSpreadsheetReport(
    const ReportSource& source, const QString& templateName, const MessageLookup& messages, const QDateTime& now)
{
    return writeSpreadsheet(spreadsheetReportContent(source, templateName, messages, now), TemplatePath(templateName),
        unusedReportPath(reportFolder(), reportStemOf(source.fileName, templateName)));
}
