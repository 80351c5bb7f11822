#pragma once
#include "data/Records.h"

#include <QByteArray>
#include <QList>
#include <QString>

// A demonstration set of instrument files made with the encoders: an angle
// probe of 60 degrees at 4 MHz on a 20 mm plate with a four-point DAC and
// gates A and B, as parameter sets and waveforms, for a small-screen and a
// large-screen instrument, in millimetres and in inches; and a straight-beam
// waveform with a DGS curve; and thickness surveys with notes in the three
// numberings of the measuring points. The simulated instrument serves these files
// and the main window shows them without an instrument.
struct DemoFile {
    QString name;         // the instrument's 8-character name, a dot and the kind
    QByteArray bytes;     // the file exactly as the instrument stores it
    QString instrumentId; // 12 characters; its model has the geometry the file was made for
    QString explain;      // the description typed for it
};

QList<DemoFile> demonstrationSet();

// Recordings of the A-scan: for each, the parameter set (NAME.SET) and the
// frames file (NAME.REC) of one stem, to be written to disk with their side
// files and played back.
QList<DemoFile> demonstrationRecordings();

// The common part of every demonstration parameter set (screen colours,
// pulser, gate logic, alarms), in millimetres: what a simulated instrument
// starts from before it sets its own range, velocity and gates.
InstrumentSettings demonstrationCommonParameters();
