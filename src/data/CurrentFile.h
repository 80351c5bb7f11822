#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The current file: the bytes of the file being shown and its name and
// description. Every source of files (download, recall, disk, playback)
// fills it, selects the file's model and dispatches it.
class CurrentFile {
public:
    static constexpr qsizetype Capacity = 153604;

    CurrentFile();

    // Replaces the whole file. Refuses (returns false, nothing changed) bytes
    // that do not fit the buffer.
    bool assign(QByteArrayView bytes);
    // Writes `bytes` at `offset` without changing ReceiveLength (downloads page
    // by page, recording frames). Refuses writes that would leave the buffer.
    bool place(qsizetype offset, QByteArrayView bytes);
    // Sets the count of valid bytes, bounded by the capacity.
    void setLength(qint32 length);
    // The valid bytes, ReceiveBuffer[0 .. ReceiveLength).
    QByteArrayView validBytes() const;

    QByteArray ReceiveBuffer;
    qint32 ReceiveLength = 0;
    QString fileName;
    QString description;
};
