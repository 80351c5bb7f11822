#pragma once
#include <QList>
#include <QString>

class MeasurementDatabase;
struct ThicknessRecord;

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

    // The rows of a thickness file: one per reading with its point name and
    // the value as the list shows it, and one per note that applies to a
    // reading, with the note's letter and its text as the file holds it.
    struct Rows {
        QList<ThicknessReadingRow> readings;
        QList<ThicknessNoteRow> notes;
    };
    static Rows rowsOf(const ThicknessRecord& thickness);

    // Empties both tables and writes the new rows, in one transaction. False,
    // with the engine's reason in `error`, when nothing was written.
    bool replace(
        const QList<ThicknessReadingRow>& readings, const QList<ThicknessNoteRow>& notes, QString* error = nullptr);
    // The thickness file on screen, for the thickness report.
    bool show(const ThicknessRecord& thickness, QString* error = nullptr);
    QList<ThicknessReadingRow> readings() const;            // in reading-number order
    QList<ThicknessNoteRow> notes(int readingNumber) const; // the reading's notes in insertion order

private:
    MeasurementDatabase& m_data;
};
