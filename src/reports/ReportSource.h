#pragma once
#include "config/Settings.h"
#include "data/DisplayContent.h"
#include "data/PageCaptions.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Everything a report shows of the current file, gathered once by
// `buildReportSource` from the decoded file, the report header as the user
// left it and the screen picture, for the main window and tavrine-tool
// alike. The report composers read only this, each field by its role, never
// a widget.
struct ReportSource {
    // The current file's name as the instrument stores it ("F0001.WAV"); its
    // last three letters are the file kind that decides the report.
    QString fileName;
    QString modelName; // the instrument model's designation
    QString modelId;   // its 12-character identifier

    // The report header as the settings page holds it, edits included: the
    // eleven fields, whether to print them, the inspection result (which a
    // waveform file's conclusion fills) and the opinion.
    ReportHeaderSettings header;
    QString instrumentModel; // the settings page's model field, filled from the file, printed always

    // The file's pages as decoded.
    FilePanels file;
    ParameterPage parameters;
    ResultPanelTexts results;
    // The values of the full parameter list, rows 0..80 (ParameterRow).
    QStringList allParameters;
    TraceTable trace;
    DacTable dac;
    int tracePoints = 0;   // of the instrument model
    int tcgDacMode = 0;    // of the parameter set: 0 means no DAC/TCG curve
    int dacPointCount = 0; // DAC points recorded in the parameter set

    // The captions of those fields in the report's language, the DAC lines
    // under the names the file gave them.
    PageFieldCaptions captions;

    QImage screen; // the instrument screen picture
    // The waveform chart as shown, none for a file without a trace. Kept as
    // data: only the report that prints it draws its picture.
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

    // The file kind: the last three characters of the file name.
    QString kind() const { return fileName.right(3); }
};
