/*
 * Writes spreadsheet reports for the command-line tool: it chooses an output path that replaces no
 * file, fills a template and turns a failed write into one of the tool's exit statuses.
 * writeSpreadsheetReportFile checks the template name first, builds the content stamped with the
 * current time, and passes the path through spreadsheetOutputPath before writing. A failed write
 * goes to spreadsheetFailure.
 */
#include "SpreadsheetOutput.h"

#include "Subcommand.h"
#include "ToolSupport.h"

#include "config/Language.h"
#include "reports/SpreadsheetFile.h"
#include "reports/SpreadsheetReport.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <cstdio>

QString spreadsheetOutputPath(const QString& out, const QString& fileName, const QString& fallbackStem)
{
    const QFileInfo info(out);
    QString path = out;
    // For a folder, the name comes from the instrument file's name through reportStemOf, with the
    // fallback stem given; the caller passes the template name.
    if (info.isDir())
        path = unusedReportPath(info.absoluteFilePath(), reportStemOf(QFileInfo(fileName).fileName(), fallbackStem));
    else if (info.exists() || QFileInfo::exists(officeLockFile(out)))
        path = unusedReportPath(info.absolutePath(), info.completeBaseName());
    if (path != out)
        std::printf("%s\n", qPrintable(QDir::toNativeSeparators(path)));
    return path;
}

int writeSpreadsheetReportFile(const ReportSource& source, const QString& templateName, const QString& out)
{
    if (!isSpreadsheetTemplate(templateName))
        return Refuse(
            QStringLiteral("%1 is no spreadsheet template: REPORT, TSV, TSV1, M1, M2, M3 or M4").arg(templateName));
    const SpreadsheetContent content = spreadsheetReportContent(
        source, templateName, MessageLookup([](int n) { return MessageTable(n); }), QDateTime::currentDateTime());
    const SpreadsheetOutcome outcome = writeSpreadsheet(
        content, TemplatePath(templateName), spreadsheetOutputPath(out, source.fileName, templateName));
    return outcome.ok() ? ExitSuccess : spreadsheetFailure(outcome, SpreadsheetKind::Report);
}

int spreadsheetFailure(const SpreadsheetOutcome& outcome, SpreadsheetKind kind)
{
    const QString words = failureText(outcome, kind).toString();
    // Template problems give the usage status (2); the other statuses fall through to the
    // run-failed status (1).
    switch (outcome.status) {
    case SpreadsheetStatus::TemplateMissing:
    case SpreadsheetStatus::LegacyTemplate:
    case SpreadsheetStatus::TemplateUnreadable:
        return Refuse(words);
    case SpreadsheetStatus::Written:
    case SpreadsheetStatus::OpenElsewhere:
    case SpreadsheetStatus::NotWritten:
        break;
    }
    return Fail(words);
}
