#pragma once
#include <QByteArray>
#include <QString>

// What an upload writes into the instrument: the bytes, where they go and
// which part of the instrument takes them. The instrument receives an image
// in blocks of 4096 bytes, block k at address + 4096 k; an image of S bytes
// takes S div 4096 + 1 blocks (one more than it fills when S is a multiple
// of 4096, which the instruments expect), and the bytes of the last block
// beyond the image are zeros.
class UploadImage {
public:
    enum class Target { Firmware = 0, Key = 1, ParameterSet = 2, Thresholds = 3 };
    // Why an image cannot be uploaded; nothing is sent then.
    enum class Refusal {
        None,
        Empty,           // no bytes at all
        TooLarge,        // more than the instrument's image buffer holds
        NoTrailer,       // an upgrade file too short for its address trailer
        NotParameterSet, // the record is not a parameter set ("SET")
        OtherScreenKind, // a set stored by an instrument of another screen kind
        NotSetOfModel,   // not a parameter set of the connected model's layout (size, header, block)
        BeyondAddresses, // an upgrade whose last block would end past the 3-byte address space
    };

    static constexpr qsizetype BufferSize = 1572868; // the instrument's image buffer
    static constexpr int BlockSize = 4096;
    static constexpr int DataFrameSize = 1024;
    static constexpr int DataFramesPerBlock = BlockSize / DataFrameSize;
    static constexpr int TrailerSize = 7; // 3 bytes start address, 4 unused

    // The instrument's addresses are three bytes: no block may reach past them.
    static constexpr quint32 AddressSpace = 0x1000000;

    // An upgrade file: the whole file is written, its last seven bytes
    // included; the start address is the three bytes (big-endian) that
    // begin those seven. Refused when empty, shorter than its trailer,
    // larger than the image buffer, or when its last block would end
    // beyond the address space.
    static UploadImage firmware(const QByteArray& file, Refusal* refusal);
    // The start address an upgrade file's trailer names (0 for a file too
    // short to hold one), for the words of a refusal as for the image.
    static quint32 firmwareStartAddress(const QByteArray& file);
    // A stored parameter set: `fileName` the record's name (its last three
    // characters say the kind), `storedBy` the identifier of the instrument
    // that stored it, `connected` that of the instrument connected now. The
    // two must have the same screen kind, and the bytes must be a parameter
    // set as the decoder reads one for the connected model (exact size, the
    // header text and the parameter block where they belong): the instrument
    // takes whatever it is sent as its settings. Address 0. `reason` gets
    // the decoder's words for NotSetOfModel.
    static UploadImage parameterSet(const QString& fileName, const QByteArray& bytes, const QString& storedBy,
        const QString& connected, Refusal* refusal, QString* reason = nullptr);

    Target target() const { return m_target; }
    quint32 address() const { return m_address; }
    qsizetype size() const { return m_bytes.size(); }
    const QByteArray& bytes() const { return m_bytes; }
    int blockCount() const { return static_cast<int>(m_bytes.size() / BlockSize) + 1; }
    // Data frame `frame` (0 to 3) of block `block`, zeros beyond the image.
    QByteArray dataFrame(int block, int frame) const;
    // Everything the blocks carry: the image followed by the zeros of the
    // last block (what the instrument holds afterwards).
    QByteArray paddedBytes() const;

private:
    QByteArray m_bytes;
    Target m_target = Target::Firmware;
    quint32 m_address = 0;
};
