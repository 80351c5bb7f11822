/*
 * Draws a PageReport onto a printer or PDF writer. A PageSpace is built from the device's logical
 * resolution and the report's page layout, and it turns the report's millimetre positions into
 * device units measured from the corner of the printable area. printReport puts the report's
 * layout on the device before it starts the painter, and then paintReportPages draws each page.
 * reportPdf runs the same path into an in-memory buffer, and writeReportPdf stores that result as
 * one whole file.
 */
#include "reports/PageReport.h"

#include "config/WholeFile.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>

namespace {
constexpr double MillimetresPerInch = 25.4;
// Fine enough for the screen picture and thin rules, small enough to keep
// the drawing quick.
constexpr int PdfResolution = 600;
} // namespace

PageSpace::PageSpace(double dotsPerInch, const QPageLayout& layout)
    : m_dotsPerMm(dotsPerInch / MillimetresPerInch)
    , m_originMm(layout.paintRect(QPageLayout::Millimeter).topLeft())
{
}

QPointF PageSpace::point(double xMm, double yMm) const
{
    // At 600 dpi there are 600 / 25.4 ≈ 23.62 dots per mm. With 10 mm margins, the point (11.6,
    // 48.6) mm becomes (1.6 × 23.62, 38.6 × 23.62) ≈ (37.8, 911.8).
    return { (xMm - m_originMm.x()) * m_dotsPerMm, (yMm - m_originMm.y()) * m_dotsPerMm };
}

QRectF PageSpace::rect(double xMm, double yMm, double widthMm, double heightMm) const
{
    return { point(xMm, yMm), QSizeF(widthMm * m_dotsPerMm, heightMm * m_dotsPerMm) };
}

void paintReportPages(const PageReport& report, QPainter& painter, QPagedPaintDevice& device)
{
    const PageSpace space(device.logicalDpiX(), device.pageLayout());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const int pages = report.pageCount();
    for (int page = 0; page < pages; ++page) {
        // The painter already stands on the first page, so a new page is opened only before each
        // later one; otherwise the first page would be left blank.
        if (page > 0)
            device.newPage();
        // Saving and restoring keeps one page's pen, font and clip from carrying over into the
        // next page.
        painter.save();
        report.paintPage(painter, space, page);
        painter.restore();
    }
}

bool printReport(const PageReport& report, QPagedPaintDevice& device)
{
    // The layout is set before the painter begins, so the resolution and layout that
    // paintReportPages reads are the report's.
    device.setPageLayout(report.pageLayout());
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    paintReportPages(report, painter, device);
    return painter.end();
}

QByteArray reportPdf(const PageReport& report, const QString& title)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(PdfResolution);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Tavrine for KX"));
        // A painter that cannot start gives an empty array, which writeReportPdf takes as failure.
        if (!printReport(report, writer))
            return {};
    }
    return bytes;
}

bool writeReportPdf(const PageReport& report, const QString& title, const QString& path, QString* reason)
{
    const QByteArray pdf = reportPdf(report, title);
    if (pdf.isEmpty()) {
        if (reason)
            reason->clear(); // nothing from the system to tell
        return false;
    }
    return writeWholeFile(path, pdf, reason);
}
