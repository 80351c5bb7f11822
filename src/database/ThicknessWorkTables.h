#pragma once
#include <QList>
#include <QString>

class MeasurementDatabase;

// One reading of the thickness file on screen (tabFileTHK).
struct ThicknessReadingRow {
    int readingNumber = 0; // within the file, from 0
    QString position;      // position label as shown
    QString thickness;     // the reading as text with two decimals
    QString noteA;         // the reading's first note
};

// One note attached to a reading (tabFileTHKNotes).
struct ThicknessNoteRow {
    int id = 0; // insertion order, given by the engine
    int readingNumber = 0;
    QString letter; // the note's letter, "A" to "G"
    QString text;
};

// The two work tables that hold the thickness file on screen for the
// thickness report: emptied and refilled each time a thickness file is decoded.
class ThicknessWorkTables {
public:
    explicit ThicknessWorkTables(MeasurementDatabase& data);

    // Empties both tables and writes the new rows, in one transaction.
    bool replace(const QList<ThicknessReadingRow>& readings, const QList<ThicknessNoteRow>& notes);
    QList<ThicknessReadingRow> readings() const;            // in reading-number order
    QList<ThicknessNoteRow> notes(int readingNumber) const; // the reading's notes in insertion order

private:
    MeasurementDatabase& m_data;
};
