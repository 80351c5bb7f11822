#pragma once
#include "data/CurrentFile.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

// Every file that is shown is first copied into the received-file buffer,
// whose capacity is fixed; a stored file larger than it cannot be shown.
inline constexpr int ReceiveBufferCapacity = static_cast<int>(CurrentFile::Capacity);

// One file of the data cache: a file received from the instrument, read from
// disk or recalled from the database during this run. The same eight fields
// as a stored row of tabGroup, plus the arrival number.
struct CachedFile {
    int id = 0;     // arrival order within the cache, from 1
    int fileId = 0; // 0 while not stored; else the stored row's number
    QDateTime savedDate;
    QString instrumentId; // identifier of the instrument that made the file
    QString baseName;     // without dot and extension
    QString extension;    // "SET", "WAV", "THK", "ATH", ...
    QString note;         // the user's note; for "ATH" the workpiece number
    QByteArray bytes;
    // A file read from disk: the instrument's 8-character name that its side
    // file carried, which an export writes into the new side file. Empty for
    // a downloaded file, whose name ends in the instrument's name.
    QString instrumentName;

    // The name the decoders are dispatched by: name, dot, extension.
    QString fullName() const { return baseName + QLatin1Char('.') + extension; }
    // The name an export writes into the side file (its last 8 bytes count).
    QString sideFileName() const { return instrumentName.isEmpty() ? baseName : instrumentName; }
};

// What the main window needs to show a cache record: the bytes go into the
// received-file buffer, the name and note into the current file, and the
// name picks the decoder.
struct ShownFile {
    QByteArray bytes;     // at most ReceiveBufferCapacity bytes
    QString fileName;     // CurrentFileName, "FILE1.WAV"
    QString explain;      // CurrentFileExplain
    QString instrumentId; // the model to decode with is selected from it
    QDateTime savedDate;  // for the time panel
    int fileId = 0;
};

// A file's date as the windows show it: the day alone when the time of day
// is 0 (files are dated by the day they arrived), else day and time.
inline QString savedDateText(const QDateTime& dt)
{
    if (!dt.isValid())
        return QString();
    if (dt.time() == QTime(0, 0))
        return dt.toString(QStringLiteral("yyyy-MM-dd"));
    return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}
