#pragma once
#include "data/Records.h"
#include "display/LegColourTable.h"

#include <QImage>

struct InstrumentModel;

// The instrument's A-scan screen as the main window shows it and the reports
// print it. Four pictures:
//  - gridImage: the background layer (graticule, leg stripes, gate bars, DAC
//    and DGS curves), TraceWidth x TraceHeight (220 x 200 or 440 x 400);
//  - screenImage: the background layer with the trace drawn on it;
//  - outputImage: the picture shown and printed, always 440 x 400: the small
//    screen's pixels are doubled;
//  - emptyImage: the empty picture the output takes when the display is emptied.
// The leg colour table stays from one redraw to the next, so a playback frame
// can draw its trace on the background of the last redraw.
//
// The parameter record given to the screen holds millimetres and m/s (see
// screenParameters); the record's inchUnit flag is not looked at.
class AScanScreen {
public:
    static constexpr int OutputWidth = 440;
    static constexpr int OutputHeight = 400;

    AScanScreen();

    // Rebuilds the background layer from the model geometry and the records
    // of a decoded file and shows it without a trace (parameter sets).
    void redrawScreen(const InstrumentModel& model, const CurrentRecords& records);
    // Draws the trace on a copy of the background layer and shows it
    // (waveforms, recording frames after redrawScreen).
    void drawTrace(const InstrumentModel& model, const CurrentRecords& records);
    // Empties the shown picture.
    void clearScreen();

    // The same from a parameter record in millimetres and m/s, such as
    // screenParameters(records) gives: never the inch form of a record.
    void redrawScreen(const InstrumentModel& model, const InstrumentSettings& params);
    void drawTrace(const InstrumentModel& model, const InstrumentSettings& params, const TraceSampleList& samples);

    const QImage& gridImage() const { return m_imgGrid; }
    const QImage& screenImage() const { return m_imgScreen; }
    const QImage& outputImage() const { return m_imgOutPut; }
    const QImage& emptyImage() const { return m_imgBak; }
    const LegColourTable& legColours() const { return m_legColours; }

private:
    void refreshOutput();

    QImage m_imgGrid;
    QImage m_imgScreen;
    QImage m_imgOutPut;
    QImage m_imgBak;
    LegColourTable m_legColours;
};

// The record the screen is drawn from: the parameters as shown for a file in
// millimetres (the instrument's own rounding of lengths), the parameters as
// stored for a file shown in inches (the stored millimetres, so the path
// arithmetic stays in one unit). The waveform chart makes the same choice.
const InstrumentSettings& screenParameters(const CurrentRecords& records);

// The picture outputImage shows for a decoded file: the background layer, with
// the trace when `withTrace` (waveforms and recordings). For callers that do
// not keep a screen of their own (the command-line tool, reports of a stored file).
QImage screenPicture(const InstrumentModel& model, const CurrentRecords& records, bool withTrace);
