#include "thickness/report/ThicknessWorkbook.h"

#include <QPainter>
#include <QRegularExpression>

namespace {

// The record's labels of the result window: label, column of the record.
struct RecordLabel {
    const char* label;
    int field; // WorkpieceField
    bool size; // shown with "mm"
};
constexpr RecordLabel RecordLabels[] = {
    { "LPartName", WorkpieceField::Name, false },
    { "LMaterial", WorkpieceField::Material, false },
    { "LFUnit", WorkpieceField::ResponsibleUnit, false },
    { "LWUnit", WorkpieceField::Client, false },
    { "LHeat", WorkpieceField::HeatTreatment, false },
    { "LFace", WorkpieceField::SurfaceRoughness, false },
    { "LSUnit", WorkpieceField::OperatingCompany, false },
    { "LDiameter", WorkpieceField::Diameter, true },
    { "LHeight", WorkpieceField::Height, true },
    { "LThickness", WorkpieceField::WallThickness, false },
    { "LRongji", WorkpieceField::Volume, false },
    { "LTCTime", WorkpieceField::InServiceSince, false },
    { "LDXTime", WorkpieceField::LastOverhaul, false },
    { "LFFCuoshi", WorkpieceField::CorrosionProtection, false },
    { "LJCBuwei", WorkpieceField::InspectedArea, false },
    { "LJCFangfa", WorkpieceField::InspectionMethod, false },
};

// Where each label goes: row, column, label.
struct LabelCell {
    int row;
    int column;
    const char* label;
};
constexpr LabelCell LabelCells[] = {
    { 2, 6, "LDate" },
    { 2, 8, "LFUnit" },
    { 3, 2, "LPartID" },
    { 3, 4, "LPartName" },
    { 3, 8, "LWUnit" },
    { 4, 2, "LMaterial" },
    { 4, 4, "LHeat" },
    { 4, 6, "LFace" },
    { 4, 8, "LSUnit" },
    { 5, 2, "LFFCuoshi" },
    { 5, 6, "LJCBuwei" },
    { 6, 2, "LTCTime" },
    { 6, 4, "LDXTime" },
    { 6, 6, "LJCFangfa" },
    { 7, 2, "LRongji" },
    { 7, 4, "LDiameter" },
    { 7, 6, "LHeight" },
    { 7, 8, "LThickness" },
};

constexpr int FirstValueRow = 38;
constexpr int ValuesPerGridRow = 6;

QString memoLines(const QString& text)
{
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r"));
    return QString(text).replace(breaks, QStringLiteral("\n"));
}

} // namespace

ThicknessWorkbookSource workbookSourceOf(
    const ThicknessResult& result, const QString& conclusion, bool defectsOnly, const QImage& chart)
{
    ThicknessWorkbookSource s;
    s.labels.insert(QStringLiteral("LDate"), result.date);
    s.labels.insert(QStringLiteral("LPartID"), result.partId);
    for (const RecordLabel& l : RecordLabels) {
        const QString stored = workpieceText(result, l.field);
        s.labels.insert(QLatin1String(l.label), l.size ? withMillimetres(stored) : stored);
    }
    s.history = workpieceText(result, WorkpieceField::History);
    s.conclusion = conclusion;
    s.points = result.map.points;
    s.defectsOnly = defectsOnly;
    s.chart = chart;
    return s;
}

QImage workbookChartPicture(
    const ThicknessMap& map, const MapTexts& texts, const MapStyle& style, const MapRect& view, const QFont& font)
{
    QImage image(WorkbookChartSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setFont(font);
    MapPainter(map, texts, style).paint(p, QRectF(image.rect()), view);
    return image;
}

SpreadsheetContent thicknessWorkbookContent(
    const ThicknessWorkbookSource& s, const QString& heading, const QString& title)
{
    SpreadsheetContent content;
    content.title = title;
    content.cells << SheetCell{ 1, 1, heading } << SheetCell{ 2, 2, {} } << SheetCell{ 2, 4, {} };
    for (const LabelCell& c : LabelCells)
        content.cells << SheetCell{ c.row, c.column, s.labels.value(QLatin1String(c.label)) };
    content.cells << SheetCell{ 8, 2, memoLines(s.history) } << SheetCell{ 34, 2, memoLines(s.conclusion) };

    // The grid's values in its order: value n of the grid lies in grid row
    // n / 6; the row's first three values go to one sheet row, the other
    // three to the row under it, each as thickness, X, Y.
    QList<qsizetype> shown;
    shown.reserve(s.points.size());
    for (qsizetype i = 0; i < s.points.size(); ++i)
        if (!s.defectsOnly || s.points[i].defect)
            shown << i;
    content.cells.reserve(content.cells.size() + 3 * shown.size());
    for (qsizetype n = 0; n < shown.size(); ++n) {
        const MapPoint& p = s.points[shown[n]];
        const int gridRow = static_cast<int>(n / ValuesPerGridRow);
        const int k = static_cast<int>(n % ValuesPerGridRow);
        const int row = FirstValueRow + 2 * gridRow + (k >= 3 ? 1 : 0);
        const int column = 3 * (k % 3) + 1;
        // Defects are marked in the list of all values; the list of only the
        // defects stays plain.
        content.cells << SheetCell{ row, column, valueText(p.thickness), true, p.defect && !s.defectsOnly }
                      << SheetCell{ row, column + 1, valueText(p.x), true }
                      << SheetCell{ row, column + 2, valueText(p.y), true };
    }
    content.picture = s.chart;
    // Under the form's last rows, in the room the template leaves for it.
    content.pictureAt = { 4, 252 };
    return content;
}
