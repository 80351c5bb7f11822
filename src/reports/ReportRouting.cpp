/*
 * Decides what the print command does with the file on screen. decidePrint first routes by the
 * file kind. It asks for the mode only for a waveform or a recording, and it asks for the template
 * only for a spreadsheet report on an instrument that offers a choice of forms; the chosen option
 * is then turned into a form name. Other instruments get a fixed form, picked from their
 * designation or identifier.
 */
#include "reports/ReportRouting.h"

#include <QStringList>

PrintRoute printRouteFor(const QString& fileName)
{
    // The comparison is case-sensitive, so a lower-case ending falls through to Nothing. A name
    // shorter than three characters is compared whole.
    const QString kind = fileName.right(3);
    if (kind == QLatin1String("SET") || kind == QLatin1String("ATH"))
        return PrintRoute::NotPrintable;
    if (kind == QLatin1String("THK"))
        return PrintRoute::ThicknessReport;
    if (kind == QLatin1String("WAV") || kind == QLatin1String("REC"))
        return PrintRoute::ChooseMode;
    return PrintRoute::Nothing;
}

namespace {

// Instruments whose user picks among the general form and the insulator
// inspection records and reports: one designation and two identifiers.
const QString ChoiceDesignation = QStringLiteral("ZWT65");
const QStringList ChoiceIdentifiers = { QStringLiteral("U00108030006"), QStringLiteral("U01008030007") };
// The instrument with a form of its own, by designation.
const QString OwnFormDesignation = QStringLiteral("ZQV350");
const QString OwnFormName = QStringLiteral("TSV");
// Instruments that share a second form of their own, by identifier.
const QStringList SecondFormIdentifiers = { QStringLiteral("U02818201014"), QStringLiteral("U02818201007"),
    QStringLiteral("U10317321037"), QStringLiteral("U10418201021") };
const QString SecondFormName = QStringLiteral("TSV1");
const QString GeneralFormName = QStringLiteral("REPORT");

} // namespace

TemplateChoice spreadsheetTemplateFor(const QString& designation, const QString& identifier)
{
    // The choice is checked first, so an instrument that matches both the choice and another list
    // is always asked.
    if (designation == ChoiceDesignation || ChoiceIdentifiers.contains(identifier))
        return { true, QString() };
    if (designation == OwnFormDesignation)
        return { false, OwnFormName };
    // This is reached only when the designation is not the own-form one; that designation wins
    // over the identifier list.
    if (SecondFormIdentifiers.contains(identifier))
        return { false, SecondFormName };
    return { false, GeneralFormName };
}

QString templateForOption(int option)
{
    static const char* const names[TemplateOptionCount] = { "REPORT", "M1", "M2", "M3", "M4" };
    if (option < 0 || option >= TemplateOptionCount)
        return {};
    return QString::fromLatin1(names[option]);
}

PrintDecision decidePrint(
    const QString& fileName, const QString& designation, const QString& identifier, PrintPrompts& prompts)
{
    // Every route except ChooseMode ends here without asking anything.
    switch (printRouteFor(fileName)) {
    case PrintRoute::Nothing:
        return { PrintDecision::Nothing, {} };
    case PrintRoute::NotPrintable:
        return { PrintDecision::NotPrintable, {} };
    case PrintRoute::ThicknessReport:
        return { PrintDecision::Thickness, {} };
    case PrintRoute::ChooseMode:
        break;
    }
    const std::optional<ReportMode> mode = prompts.chooseMode();
    if (!mode)
        return { PrintDecision::Cancelled, {} };
    if (*mode == ReportMode::Quick)
        return { PrintDecision::Quick, {} };
    const TemplateChoice choice = spreadsheetTemplateFor(designation, identifier);
    if (!choice.ask)
        return { PrintDecision::Spreadsheet, choice.name };
    const std::optional<int> option = prompts.chooseTemplate();
    const QString name = option ? templateForOption(*option) : QString();
    // An option outside 0..4 gives an empty name and ends as Cancelled, the same as no answer at
    // all.
    if (name.isEmpty())
        return { PrintDecision::Cancelled, {} };
    return { PrintDecision::Spreadsheet, name };
}
