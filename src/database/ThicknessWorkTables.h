#pragma once
#include <QList>
#include <QString>

class MeasurementDatabase;

// One reading of the thickness file on screen (tabFileTHK).
struct ThicknessReadingRow {
    int THKDataID = 0; // reading number within the file, from 0
    QString Position;  // position label as shown
    QString Thickness; // the reading as text with two decimals
    QString NotesA;
};

// One note attached to a reading (tabFileTHKNotes).
struct ThicknessNoteRow {
    int ID = 0; // insertion order, given by the engine
    int THKDataID = 0;
    QString NotesN; // the note's letter, "A" to "G"
    QString Notes;
};

// The two work tables that hold the thickness file on screen for the
// thickness report: emptied and refilled each time a thickness file is decoded.
class ThicknessWorkTables {
public:
    explicit ThicknessWorkTables(MeasurementDatabase& data);

    // Empties both tables and writes the new rows, in one transaction.
    bool replace(const QList<ThicknessReadingRow>& readings, const QList<ThicknessNoteRow>& notes);
    QList<ThicknessReadingRow> readings() const;        // in THKDataID order
    QList<ThicknessNoteRow> notes(int thkDataId) const; // the reading's notes in ID order

private:
    MeasurementDatabase& m_data;
};
