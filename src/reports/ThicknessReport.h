#pragma once
#include "reports/PageReport.h"
#include "reports/ReportSource.h"
#include "reports/ReportTexts.h"

#include <QDate>
#include <QFont>
#include <QList>
#include <QString>

// One printed line of the thickness report. A reading prints one line per
// note, its position and thickness on the first of them only; a reading
// without notes prints one line. The grey behind the two note columns
// alternates from line to line, starting light.
struct ThicknessReportLine {
    QString position;
    QString thickness;
    QString letter;
    QString note;
    bool darkShade = false;
};
QList<ThicknessReportLine> thicknessReportLines(const QList<ReportSource::ThicknessReading>& readings);

// The thickness report on Letter pages, portrait, margins of 10 mm: a page
// header on every page (print date, page number, title, the file's data and
// the column headings), then as many lines as fit, on as many pages as the
// lines need; a file without readings gives one page with its header.
class ThicknessReport : public PageReport {
public:
    ThicknessReport(const ReportSource& source, const ReportTexts& texts, const QFont& font,
        const QDate& printed = QDate::currentDate());

    static int linesPerPage();
    const QList<ThicknessReportLine>& lines() const { return m_lines; }
    QString title() const { return m_title; }

    QPageLayout pageLayout() const override;
    int pageCount() const override;
    void paintPage(QPainter& painter, const PageSpace& space, int page) const override;

private:
    struct HeaderItem {
        QString caption;
        QString value;
    };
    QList<ThicknessReportLine> m_lines;
    QList<QList<HeaderItem>> m_headerRows;
    QString m_titleText;
    QString m_printed;
    QString m_pageCaption;
    QString m_columns[4];
    QFont m_font;
    QString m_title;
};
