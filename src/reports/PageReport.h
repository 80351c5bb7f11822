#pragma once
#include <QByteArray>
#include <QPageLayout>
#include <QPointF>
#include <QRectF>
#include <QString>

class QPainter;
class QPagedPaintDevice;

// Where a page report draws: positions are given in millimetres from the
// paper's top-left corner, as a paper form is measured with a ruler, and
// turned into the device's own units here. The painter of a printer or PDF
// writer starts at the corner of the printable area inside the margins, so
// that corner is taken off. Fonts keep their point sizes: the device's
// resolution already scales them.
class PageSpace {
public:
    PageSpace(double dotsPerInch, const QPageLayout& layout);

    double length(double mm) const { return mm * m_dotsPerMm; }
    QPointF point(double xMm, double yMm) const;
    QRectF rect(double xMm, double yMm, double widthMm, double heightMm) const;

private:
    double m_dotsPerMm = 1.0;
    QPointF m_originMm; // the painter's origin on the paper
};

// A report composed on pages of one paper size: the same drawing goes to
// the print preview, the printer and a PDF file.
class PageReport {
public:
    virtual ~PageReport() = default;
    virtual QPageLayout pageLayout() const = 0;
    virtual int pageCount() const = 0;
    // Draws page `page` (from 0) with `painter`, which is active on a paged device.
    virtual void paintPage(QPainter& painter, const PageSpace& space, int page) const = 0;
};

// Paints all pages with `painter`, active on `device`, whose page layout
// is the report's; a new page is started between pages.
void paintReportPages(const PageReport& report, QPainter& painter, QPagedPaintDevice& device);
// Sets the report's page layout on `device`, then paints all pages. False
// when the device cannot be painted on.
bool printReport(const PageReport& report, QPagedPaintDevice& device);
// The report as a PDF document.
QByteArray reportPdf(const PageReport& report, const QString& title);
// Writes the PDF as a whole file (never a cut one). False with the reason.
bool writeReportPdf(const PageReport& report, const QString& title, const QString& path, QString* reason);
