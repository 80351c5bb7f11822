#pragma once
#include "config/Settings.h"
#include "data/DisplayContent.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Everything a report shows of the current file, gathered once: in the
// program from what the main window shows at the moment of printing (a field
// the user edited prints as edited), in tavrine-tool by decoding the file the
// same way the window does. The report composers read only this, never a
// widget, so the page reports, the spreadsheet reports and the tool share one
// source of truth.
struct ReportSource {
    // The current file's name as the instrument stores it ("F0001.WAV"); its
    // last three letters are the file kind that decides the report.
    QString fileName;
    QString modelName; // the instrument model's designation
    QString modelId;   // its 12-character identifier

    // The settings page as currently typed: cxTSet1..11 in `header.fields`,
    // cxChkSetPrint in `header.printHeader`, the memos cxMemo1 ("探伤结果：")
    // in `header.result` and cxMemo2 ("意见：") in `header.notion`.
    ReportHeaderSettings header;
    QString instrumentModel; // cxTSet12, filled from the file, printed always

    // Current texts of the data pages by control name: cxText1..16,
    // panResult1..28, pnlFileName, pnlTime, pnlExplain, pProbeID.
    QHash<QString, QString> texts;
    // Current captions by control name: cxlParaName1..30 (a file may have
    // renamed the three DAC lines 10..12), Label1..8 of the first page of
    // gate results ("SA：", "DA：", "PA：", "A%A：", "SB：", ...).
    QHash<QString, QString> captions;

    // Column 1 of the full parameter grid srgAllPara, rows 0..80.
    QStringList allParameters;
    // The hidden grids: srgResult (2 columns) and srgDAC (4 columns), row 0
    // the headings, then 2 x trace points rows.
    QList<QStringList> resultGrid;
    QList<QStringList> dacGrid;
    int tracePoints = 0;   // of the instrument model
    int tcgDacMode = 0;    // of the parameter set: 0 means no DAC/TCG curve
    int dacPointCount = 0; // DAC points recorded in the parameter set

    QImage screen; // the instrument screen picture ImgOutPut
    // The waveform chart chartResult as shown, none for a file without a
    // trace. Kept as data: only the report that prints it draws its picture.
    std::optional<ChartData> chart;

    // One reading of a thickness file with its notes (letter, text), in the
    // order the work tables hold them.
    struct ThicknessNote {
        QString letter;
        QString text;
    };
    struct ThicknessReading {
        QString position;
        QString thickness;
        QList<ThicknessNote> notes;
    };
    QList<ThicknessReading> thicknessReadings;

    QString text(const QString& control) const { return texts.value(control); }
    QString caption(const QString& control) const { return captions.value(control); }
    // The file kind: the last three characters of the file name.
    QString kind() const { return fileName.right(3); }
};
