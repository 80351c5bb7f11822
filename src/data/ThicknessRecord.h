#pragma once
#include <QList>
#include <QString>
#include <QtGlobal>

#include <array>

inline constexpr int ThicknessNoteSlots = 11;
inline constexpr int ThicknessWordCount = 10;

// How the instrument numbers the measuring points of a thickness file
// (the first of the ten words).
enum class PointNumbering : int {
    Sequential = 0, // a running number in hexadecimal from the first point number
    RowColumn = 1,  // row and column, as numbers or as letters
    Custom = 2,     // prefix, row number, column number, suffix
};

// One reading: the thickness (in the file's length unit, as stored) and the
// notes that apply to it, bit j for note j.
struct ThicknessReading {
    double value = 0;
    quint8 noteFlags = 0;
};

// The thickness section of a THK file: the notes the readings may refer to,
// the ten words that say how the points are numbered, the fields of the
// custom numbering and the readings in the order they were taken.
struct ThicknessRecord {
    // Note lines 1..noteLines of the model, untrimmed; the others are empty.
    std::array<QString, ThicknessNoteSlots> notes;
    int noteCount = 0; // NoteLines of the model the file was decoded with
    // W0 numbering (PointNumbering); W1 first point number, W2 shown only;
    // W3 letters flag, W4 first row, W5 shown only, W6 first column, W7
    // points per row, W8 on/off shown only; W9 shown only.
    std::array<int, ThicknessWordCount> words{};
    QString rowPrefix; // custom numbering: text before the row number
    int rowStart = 0;
    int rowStep = 0;
    QString columnSuffix; // custom numbering: text after the column number
    int rowLength = 0;
    int layoutFlag = 0; // on/off, shown only
    int valueCount = 0;
    QList<ThicknessReading> readings; // valueCount of them

    int numbering() const { return words[0]; }
};
