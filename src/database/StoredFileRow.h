#pragma once
#include <QDateTime>
#include <QString>

// One stored file as the database window lists it (its bytes stay in the
// database until it is recalled).
struct StoredFileRow {
    qint64 rowId = 0; // the engine's row number: the row itself, even when two rows share a file number
    int fileId = 0;
    QDateTime savedDate;
    QString instrumentId;
    QString baseName;
    QString extension;
    QString note;
    QString workpiece; // a crawler run's: its note; empty for other files
    qint64 byteCount = 0;
};
