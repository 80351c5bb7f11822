#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QList>
#include <QString>

struct InstrumentModel;
class CurrentFile;

// A recording of the instrument's A-scan, five frames a second, lies on disk
// as three files of one stem: the frames file NAME.REC, the parameter set in
// force NAME.SET and the side file NAME.LOG. The frames file holds one
// leading byte, then the frames, then at least one closing byte (the
// instrument writes one; what follows it is not read); a frame is
// a waveform's trace (2 x trace points values of 2 bytes) followed by its
// 110-byte result block. To show a frame, its trace and results are placed
// where a waveform file has them, after the parameter set in the received-file
// buffer, and the buffer is decoded as a waveform.

inline constexpr int RecordingFramesPerSecond = 5;

// Bytes of one frame: 990 for the small geometry, 1870 for the large.
int recordingFrameSize(const InstrumentModel& model);
// Frames in a frames file of `fileSize` bytes: (size - 2) div frame size.
qint64 recordingFrameCount(qint64 fileSize, int frameSize);
// Where frame `index` begins in the frames file.
inline qint64 recordingFrameOffset(qint64 index, int frameSize)
{
    return 1 + index * frameSize;
}
// The position or length of `frames` frames at five a second, "HH:MM:SS".
QString recordingTimeText(qint64 frames);

// Places a frame's trace and result block into the buffer after the
// parameter set, leaving the parameter set and the bytes between the two
// places as they are. False (nothing written) for a frame of another size.
bool placeRecordingFrame(CurrentFile& file, QByteArrayView frame, const InstrumentModel& model);

// How opening a frames file ended.
enum class RecordingOpen {
    Opened,
    CannotOpen,     // with the system's reason
    NotRegularFile, // a pipe or a device named like a recording is never read
    NoWholeFrame,   // shorter than its leading byte, one frame and the closing byte
};

// The frames file of a recording, kept open while it is played: one seek and
// one read per frame shown.
class RecordingFrames {
public:
    // Opened only when the file holds at least one whole frame; otherwise
    // closed, with the system's reason for CannotOpen. fileSize() and
    // frameSize() tell a file too short what it lacks.
    RecordingOpen open(const QString& path, const InstrumentModel& model, QString* systemReason);
    void close();
    bool isOpen() const { return m_file.isOpen(); }
    qint64 count() const { return m_count; }
    qint64 fileSize() const { return m_size; }
    int frameSize() const { return m_frameSize; }
    // Frame `index` (0-based), or an empty array when it is not whole in the file.
    QByteArray frame(qint64 index);

private:
    QFile m_file;
    qint64 m_size = 0;
    qint64 m_count = 0;
    int m_frameSize = 0;
};

// The frames file of a recording made of these frames (each of the model's
// frame size), as the instrument writes it; for demonstrations and tests.
QByteArray encodeRecording(const QList<QByteArray>& frames);
