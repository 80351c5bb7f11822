#pragma once
#include "reports/PageReport.h"
#include "reports/ReportTexts.h"

#include <QDate>
#include <QFont>
#include <QImage>
#include <QString>

struct ReportSource;

// What the quick report of a waveform or a recording frame prints, filled
// once from the report source: the title band, the ruled table of nine rows
// and three columns, the screen picture, the two conclusion texts and the
// four signature places.
struct QuickReportContent {
    struct Cell {
        QString caption;
        QString value;
    };
    static constexpr int Rows = 9;
    static constexpr int Columns = 3;

    QString title;
    QString numberCaption;
    QString number; // the report number, a header place
    QString date;   // "2026年12月13日" in the report's language
    Cell cells[Rows][Columns];
    // Column 3, rows 5 to 8 are one cell: the heading "flaw position" in
    // row 5 and the sound path, depth and surface distance below it.
    static constexpr int FlawCellFirstRow = 4;
    static constexpr int FlawCellLastRow = 7;
    QImage picture;
    QString opinionCaption;
    QString opinion;
    QString resultCaption;
    QString result;
    Cell signatures[4]; // operator, operator level, supervisor, reviewer

    // The header places (report number, workpiece, specification, standard,
    // reference block, method, the four people) carry the settings page's
    // texts when "print the header" is ticked, and are left empty when it is
    // clear; the file's own data print either way.
    static QuickReportContent fill(const ReportSource& source, const ReportTexts& texts, const QDate& today);
};

// The quick report on one A4 page, portrait, margins of 10 mm.
class QuickReport : public PageReport {
public:
    QuickReport(const ReportSource& source, const ReportTexts& texts, const QFont& font,
        const QDate& today = QDate::currentDate());

    const QuickReportContent& content() const { return m_content; }
    QString title() const { return m_title; }

    QPageLayout pageLayout() const override;
    int pageCount() const override { return 1; }
    void paintPage(QPainter& painter, const PageSpace& space, int page) const override;

private:
    QuickReportContent m_content;
    QFont m_font;
    QString m_title;
};
