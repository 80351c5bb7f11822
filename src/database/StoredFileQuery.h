#pragma once
#include <QDate>
#include <QString>

// The columns of the stored-file list, in the database window's order. A
// sort names one of these, never a column's text: each maps to one fixed
// expression in MeasurementDatabase.
enum class StoredFileColumn {
    FileName,
    Kind,
    Instrument,
    Workpiece, // a crawler run's note names its workpiece; other files have none
    Date,      // the day the file came from the instrument (with the time when it has one)
    Description,
    FileNumber,
};
inline constexpr int StoredFileColumnCount = 7;

// Which stored files a list shows and in which order. Empty fields do not
// narrow the list. The rows with equal keys stay in file-number order.
struct StoredFileQuery {
    QString kind; // "SET", "WAV", "THK", "ATH"; empty: every kind
    // Found in the name, the description (a crawler run's workpiece), or the
    // workpiece or operator of the run's analysis; letter case aside, "%"
    // and "_" are plain characters.
    QString text;
    QDate from; // the first day listed; invalid: no limit
    QDate to;   // the last day listed, whole; invalid: no limit
    StoredFileColumn sortColumn = StoredFileColumn::FileNumber;
    bool descending = false;
};
