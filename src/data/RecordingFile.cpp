/*
 * Reads a recording's frames file one frame at a time and places each frame into the received-file
 * buffer. open checks the file and counts its whole frames from the model's frame size, then keeps
 * the file open. frame seeks to one frame and reads it whole, and placeRecordingFrame splits it
 * into trace and result block for CurrentFile. encodeRecording builds the same layout in memory.
 */
#include "data/RecordingFile.h"

#include "config/ModelRegistry.h"
#include "config/RegularFile.h"
#include "data/CurrentFile.h"
#include "data/FileLayout.h"

#include <QTime>

int recordingFrameSize(const InstrumentModel& model)
{
    return 4 * model.tracePoints + ResultBlockSize;
}

qint64 recordingFrameCount(qint64 fileSize, int frameSize)
{
    // The two bytes are the leading and closing bytes: a 1983-byte file with 990-byte frames holds
    // (1983 - 2) / 990 = 2 frames.
    if (frameSize <= 0 || fileSize < 2)
        return 0;
    return (fileSize - 2) / frameSize;
}

QString recordingTimeText(qint64 frames)
{
    // Partial seconds are dropped: 17 frames show as 00:00:03.
    const qint64 seconds = frames / RecordingFramesPerSecond;
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

bool placeRecordingFrame(CurrentFile& file, QByteArrayView frame, const InstrumentModel& model)
{
    const int traceBytes = 4 * model.tracePoints;
    if (!hasFileGeometry(model) || frame.size() != recordingFrameSize(model))
        return false;
    return file.place(TraceOffset(model), frame.first(traceBytes))
        && file.place(resultBlockOffset(model), frame.sliced(traceBytes, ResultBlockSize));
}

RecordingOpen RecordingFrames::open(const QString& path, const InstrumentModel& model, QString* systemReason)
{
    close();
    switch (openRegularFile(m_file, path, systemReason)) {
    case FileReadStatus::Read:
        break;
    case FileReadStatus::NotRegularFile:
        return RecordingOpen::NotRegularFile;
    case FileReadStatus::CannotOpen:
    case FileReadStatus::TooLarge:
        return RecordingOpen::CannotOpen;
    }
    m_size = m_file.size();
    m_frameSize = recordingFrameSize(model);
    m_count = recordingFrameCount(m_size, m_frameSize);
    // A file without a whole frame is closed at once, so isOpen() is false, but m_size and
    // m_frameSize stay set for the caller's message.
    if (m_count < 1) {
        m_file.close();
        m_count = 0;
        return RecordingOpen::NoWholeFrame;
    }
    return RecordingOpen::Opened;
}

void RecordingFrames::close()
{
    m_file.close();
    m_size = m_count = 0;
}

QByteArray RecordingFrames::frame(qint64 index)
{
    // The index check against m_count keeps every read inside the whole frames; a short read also
    // gives an empty array, never a partial frame.
    if (!m_file.isOpen() || index < 0 || index >= m_count || !m_file.seek(recordingFrameOffset(index, m_frameSize)))
        return {};
    QByteArray bytes = m_file.read(m_frameSize);
    if (bytes.size() != m_frameSize)
        return {};
    return bytes;
}

QByteArray encodeRecording(const QList<QByteArray>& frames)
{
    // The instrument opens the file with a marker byte and closes it with one.
    QByteArray bytes(1, '\x01');
    for (const QByteArray& f : frames)
        bytes += f;
    bytes += '\0';
    return bytes;
}
