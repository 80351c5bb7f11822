/*
 * Builds the paths of report templates and report files, and writes a report workbook from a
 * SpreadsheetContent. writeSpreadsheet opens the template through openReportTemplate, which calls
 * openTemplate and then renames the first sheet. It then writes the title, the cells and the
 * picture, and hands the workbook to saveReport. Each step records its paths and any failure in
 * one SpreadsheetOutcome, which failureText turns into the user's message. unusedReportPath and
 * saveReport both look for officeLockFile, so a report held open elsewhere is neither chosen as a
 * new name nor overwritten.
 */
#include "reports/SpreadsheetFile.h"

#include "config/FolderNames.h"
#include "config/Language.h"
#include "config/ProgramDir.h"
#include "config/WholeFile.h"
#include "reports/XlsxWorkbook.h"

#include <QDir>
#include <QFileInfo>

QString TemplatePath(const QString& templateName)
{
    // The template name is appended straight after programDir() with no separator added, e.g.
    // "REPORT" gives programDir() + "REPORT_EN.xlsx".
    return programDir() + templateName + QStringLiteral("_EN.xlsx");
}

QString workbookTemplatePath()
{
    return programDir() + QStringLiteral("ZDHDV.xlsx");
}

QString reportFolder()
{
    // As with the templates, "Report" is appended to userDataDir() with no separator added.
    return userDataDir() + QStringLiteral("Report");
}

QString ReportPath(const QString& reportName)
{
    return reportFolder() + QLatin1Char('/') + reportName + QStringLiteral(".xlsx");
}

QString reportStemOf(const QString& fileName, const QString& fallback)
{
    QString stem = fileName;
    // Only a dot after the first character cuts the stem, so a name made only of ".WAV" keeps its
    // dot; "89---WELD1 .WAV" becomes "89---WELD1 ", then "89---WELD1" once trimmed.
    const qsizetype dot = stem.lastIndexOf(QLatin1Char('.'));
    if (dot > 0)
        stem.truncate(dot);
    stem = stem.trimmed();
    // The instrument's name is data: made a plain file name by the one rule
    // that downloads and exports follow.
    return stem.isEmpty() ? fallback : safeFileName(stem);
}

QString unusedReportPath(const QString& folder, const QString& stem)
{
    const QString base = folder + QLatin1Char('/') + stem;
    QString path = base + QStringLiteral(".xlsx");
    // A lock file marks a name as taken even when the report itself is gone. If "F.xlsx" exists
    // and "F (2).xlsx" has only a lock, the loop returns "F (3).xlsx".
    for (int n = 2; QFileInfo::exists(path) || QFileInfo::exists(officeLockFile(path)); ++n)
        path = base + QStringLiteral(" (%1).xlsx").arg(n);
    return path;
}

SpreadsheetOutcome writeSpreadsheet(
    const SpreadsheetContent& content, const QString& templatePath, const QString& reportPath)
{
    SpreadsheetOutcome outcome;
    outcome.reportPath = reportPath;
    XlsxWorkbook workbook;
    if (!openReportTemplate(workbook, templatePath, outcome))
        return outcome;
    if (!content.title.isEmpty())
        workbook.setTitle(content.title);
    for (const SheetCell& c : content.cells) {
        // The font first: writing the value keeps the cell's font and takes
        // a number format beside it.
        if (c.defect)
            workbook.setDefectFont(c.row, c.column);
        if (c.numeric)
            workbook.setCellNumberOrText(c.row, c.column, c.text);
        else
            workbook.setCellText(c.row, c.column, c.text);
    }
    // A null picture adds nothing, and pictureAt is ignored then.
    if (!content.picture.isNull())
        workbook.addPicture(content.picture, content.pictureAt.x(), content.pictureAt.y());
    // saveReport sets the final status; the outcome is returned whether it succeeded or not.
    saveReport(workbook, reportPath, outcome);
    return outcome;
}

QString officeLockFile(const QString& path)
{
    const QFileInfo info(path);
    // "/x/Report/F.xlsx" gives "/x/Report/.~lock.F.xlsx#".
    return info.absolutePath() + QStringLiteral("/.~lock.") + info.fileName() + QLatin1Char('#');
}

namespace {

// An old binary workbook beside the program where the .xlsx template should
// be ("REPORT_EN.XLS", any case of the extension).
QString legacyTemplateOf(const QString& templatePath)
{
    const QFileInfo info(templatePath);
    const QDir dir = info.absoluteDir();
    const QString stem = info.completeBaseName();
    // The stem is compared case-sensitively and only the suffix ignores case. The first match in
    // the directory's listing wins, so "REPORT_EN.XLS" matches the template "REPORT_EN.xlsx".
    for (const QString& name : dir.entryList(QDir::Files))
        if (QFileInfo(name).completeBaseName() == stem
            && QFileInfo(name).suffix().compare(u"xls", Qt::CaseInsensitive) == 0)
            return dir.filePath(name);
    return {};
}

} // namespace

bool openTemplate(XlsxWorkbook& workbook, const QString& templatePath, SpreadsheetOutcome& outcome)
{
    outcome.templatePath = templatePath;
    // The old .xls is looked for only when the .xlsx is absent. Even when one is found the call
    // fails, and the outcome then names the .xls so the message can point at it.
    if (!QFileInfo(templatePath).isFile()) {
        const QString legacy = legacyTemplateOf(templatePath);
        outcome.status = legacy.isEmpty() ? SpreadsheetStatus::TemplateMissing : SpreadsheetStatus::LegacyTemplate;
        if (!legacy.isEmpty())
            outcome.templatePath = legacy;
        return false;
    }
    QString reason;
    if (!workbook.open(templatePath, &reason)) {
        outcome.status = SpreadsheetStatus::TemplateUnreadable;
        outcome.reason = reason;
        return false;
    }
    return true;
}

bool openReportTemplate(XlsxWorkbook& workbook, const QString& templatePath, SpreadsheetOutcome& outcome)
{
    if (!openTemplate(workbook, templatePath, outcome))
        return false;
    QString reason;
    // A template that opens but whose first sheet cannot be renamed counts as unreadable too, with
    // the workbook's own reason.
    if (!workbook.renameFirstSheet(QStringLiteral("REPORT"), &reason)) {
        outcome.status = SpreadsheetStatus::TemplateUnreadable;
        outcome.reason = reason;
        return false;
    }
    return true;
}

bool saveReport(const XlsxWorkbook& workbook, const QString& reportPath, SpreadsheetOutcome& outcome)
{
    outcome.reportPath = reportPath;
    const auto fail = [&outcome](SpreadsheetStatus status, const QString& reason) {
        outcome.status = status;
        outcome.reason = reason;
        return false;
    };
    // The lock is checked before the folder is made or the workbook is serialised, so a report
    // held open is left untouched.
    if (QFileInfo::exists(officeLockFile(reportPath)))
        return fail(SpreadsheetStatus::OpenElsewhere, {});
    const QString folder = QFileInfo(reportPath).absolutePath();
    if (!QDir().mkpath(folder))
        return fail(SpreadsheetStatus::NotWritten, programText("ReportFolderNotMade").arg(folder));
    QString reason;
    const QByteArray bytes = workbook.toBytes(&reason);
    // An empty serialisation counts as a failure, carrying whatever reason toBytes gave.
    if (bytes.isEmpty() || !writeWholeFile(reportPath, bytes, &reason))
        return fail(SpreadsheetStatus::NotWritten, reason);
    outcome.status = SpreadsheetStatus::Written;
    return true;
}

UserText failureText(const SpreadsheetOutcome& o, SpreadsheetKind kind)
{
    const QString templatePath = QDir::toNativeSeparators(o.templatePath);
    const QString reportPath = QDir::toNativeSeparators(o.reportPath);
    switch (o.status) {
    case SpreadsheetStatus::Written:
        return {};
    case SpreadsheetStatus::TemplateMissing:
        if (kind == SpreadsheetKind::ThicknessWorkbook)
            return UserText::program("WorkbookTemplateMissing").arg(templatePath);
        return UserText(Msg::ReportTemplateMissing) + UserText::value(QStringLiteral(" (%1)").arg(templatePath));
    case SpreadsheetStatus::LegacyTemplate:
        // The template path fills two places of the same message.
        return UserText::program("LegacyTemplate").arg(templatePath).arg(templatePath);
    case SpreadsheetStatus::TemplateUnreadable:
        return UserText::program("TemplateNotReadable").arg(templatePath).arg(o.reason);
    case SpreadsheetStatus::OpenElsewhere:
        return UserText::program("ReportOpenElsewhere").arg(reportPath);
    case SpreadsheetStatus::NotWritten:
        return UserText::program("ReportNotWritten").arg(reportPath).arg(o.reason);
    }
    return {};
}

Msg failureCaption(SpreadsheetKind kind)
{
    // The thickness workbook uses the general information caption; every other report uses the
    // report caption.
    return kind == SpreadsheetKind::ThicknessWorkbook ? Msg::InformationCaption : Msg::ReportCaption;
}

UserText notOpenedText(const SpreadsheetOutcome& outcome)
{
    return UserText::program("NoSpreadsheetProgram").arg(QDir::toNativeSeparators(outcome.reportPath));
}
