#pragma once
#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

// A spreadsheet workbook (.xlsx: a zip archive of XML parts) opened from a
// template, filled and saved under another name. Only the first worksheet is
// edited: cells set as text or numbers, a red bold font for a cell, pictures placed at a
// position in points. Everything else in the template (other sheets, column
// widths, borders, merged cells, print set-up, the template's own pictures)
// is carried over as it is.
//
// Cells are addressed as the spreadsheet numbers them: row 1 and column 1 is
// the cell A1.
class XlsxWorkbook {
public:
    XlsxWorkbook();
    ~XlsxWorkbook();
    XlsxWorkbook(const XlsxWorkbook&) = delete;
    XlsxWorkbook& operator=(const XlsxWorkbook&) = delete;

    // Reads the workbook file `path`. False, with the reason, when it cannot
    // be read or is not a workbook with at least one worksheet.
    bool open(const QString& path, QString* reason);

    QString firstSheetName() const;
    // Renames the first worksheet, and the print area and other names that
    // refer to it. False when another sheet already has that name.
    bool renameFirstSheet(const QString& name, QString* reason);

    // The workbook's title among its document properties, which spreadsheet
    // programs show as the document's title.
    void setTitle(const QString& title);
    QString title() const;

    // Sets the cell's content to `text`, kept as text (a number in it stays
    // text). An empty text leaves the cell blank, with its borders and fill.
    // Line feeds break the line inside the cell.
    void setCellText(int row, int column, const QString& text);
    // A number as the instrument writes it: its value, its count of
    // decimals and the unit after it (" mm", " dB", " %"; empty for none).
    struct WrittenNumber {
        double value = 0;
        int decimals = 0;
        QString unit;
    };
    // Sets the cell to the number: a numeric cell, which sums, counts and
    // charts in a spreadsheet program. A cell whose template format is
    // General or text shows it as written, with its decimals and its unit
    // ("0.0\" mm\""); a number format of the template's own is kept.
    void setCellNumber(int row, int column, const WrittenNumber& number);
    // The number a text holds when it is a decimal number, alone or followed
    // by a unit ("12", "-3.50", "2.5 MHz", "80 %"); none for any other text
    // ("007", "1e3", "10x10", "2026-03-09", "N3").
    static std::optional<WrittenNumber> numberIn(QStringView text);
    // setCellNumber for a text that holds a number, setCellText for any other.
    void setCellNumberOrText(int row, int column, const QString& text);

    // The cell's content as text: its string, or its value as stored.
    QString cellText(int row, int column) const;
    // What the cell holds, as a spreadsheet program reads it.
    enum class CellType { Empty, Text, Number, Boolean, Error, Formula };
    CellType cellType(int row, int column) const;
    // The number format code the cell shows its value with ("General",
    // "0.00", "@").
    QString cellNumberFormat(int row, int column) const;

    // The cell's font becomes red, bold and of size 11; its borders, fill and
    // alignment stay.
    void setDefectFont(int row, int column);
    struct CellFont {
        bool bold = false;
        double size = 0;
        QString colour; // "FFFF0000"; empty for a theme or default colour
    };
    CellFont cellFont(int row, int column) const;

    // Embeds `image` as a PNG picture at its own size (96 pixels to the
    // inch), its top left corner `left` and `top` points from the top left
    // corner of the sheet.
    void addPicture(const QImage& image, double left, double top);
    // The pictures of the first worksheet placed by position, in points.
    struct PicturePlace {
        double left = 0;
        double top = 0;
        double width = 0;
        double height = 0;
        QString mediaPart; // "xl/media/image1.png"
    };
    QList<PicturePlace> pictures() const;
    // The bytes of an archive entry ("xl/media/image1.png"); empty when absent.
    QByteArray part(const QString& name) const;

    // The whole workbook as the bytes of an .xlsx file.
    QByteArray toBytes(QString* reason) const;

    struct Data; // the archive's parts, known only to the implementation

private:
    std::unique_ptr<Data> d;
};
