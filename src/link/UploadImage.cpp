/*
 * Builds upload images from an upgrade file or a stored parameter set, refusing those the
 * instrument must not take. It also cuts an accepted image into the 1024-byte data frames and
 * zero-padded blocks that Upload sends. A refused image comes back default-constructed with the
 * refusal set, so callers must look at the refusal, not at the image.
 */
#include "link/UploadImage.h"

#include "config/ModelRegistry.h"
#include "data/ParameterSet.h"

UploadImage UploadImage::firmware(const QByteArray& file, Refusal* refusal)
{
    UploadImage image;
    *refusal = Refusal::None;
    if (file.isEmpty())
        *refusal = Refusal::Empty;
    else if (file.size() > BufferSize)
        *refusal = Refusal::TooLarge;
    else if (file.size() < TrailerSize)
        *refusal = Refusal::NoTrailer;
    if (*refusal != Refusal::None)
        return image;
    image.m_bytes = file;
    image.m_target = Target::Firmware;
    image.m_address = firmwareStartAddress(file);
    // An address past the end would wrap to the start of the instrument's
    // memory, where its boot code lives.
    if (qint64(image.m_address) + qint64(image.blockCount()) * BlockSize > AddressSpace) {
        *refusal = Refusal::BeyondAddresses;
        return UploadImage();
    }
    return image;
}

quint32 UploadImage::firmwareStartAddress(const QByteArray& file)
{
    if (file.size() < TrailerSize)
        return 0;
    const auto* b = reinterpret_cast<const quint8*>(file.constData()) + file.size() - TrailerSize;
    // Big-endian: trailer bytes 12 34 56 give the address 0x123456.
    return quint32(b[0]) << 16 | quint32(b[1]) << 8 | b[2];
}

UploadImage UploadImage::parameterSet(const QString& fileName, const QByteArray& bytes, const QString& storedBy,
    const QString& connected, Refusal* refusal, QString* reason)
{
    UploadImage image;
    *refusal = Refusal::None;
    InstrumentModel model;
    selectModelForIdentifier(model, connected);
    CurrentRecords decoded;
    QString why;
    // The checks run in order and the first that fails decides the refusal. The decoder only runs
    // once every cheaper check has passed.
    if (!fileName.endsWith(QLatin1String("SET")))
        *refusal = Refusal::NotParameterSet;
    else if (screenKindOf(lookupModel(connected).name) != screenKindOf(lookupModel(storedBy).name))
        *refusal = Refusal::OtherScreenKind;
    else if (bytes.isEmpty())
        *refusal = Refusal::Empty;
    else if (bytes.size() > BufferSize)
        *refusal = Refusal::TooLarge;
    else if (!decodeSetFile(bytes, model, decoded, &why))
        *refusal = Refusal::NotSetOfModel;
    // `why` stays empty unless the decoder ran and filled it.
    if (reason)
        *reason = why;
    if (*refusal != Refusal::None)
        return image;
    image.m_bytes = bytes;
    image.m_target = Target::ParameterSet;
    image.m_address = 0;
    return image;
}

QByteArray UploadImage::dataFrame(int block, int frame) const
{
    const qsizetype from = qsizetype(block) * BlockSize + qsizetype(frame) * DataFrameSize;
    // Example: block 1, frame 2 starts at 4096 + 2048 = 6144. Near or past the end, mid returns
    // fewer bytes or none, and the zeros make it 1024.
    QByteArray data = m_bytes.mid(from, DataFrameSize);
    data.append(QByteArray(DataFrameSize - data.size(), '\0'));
    return data;
}

QByteArray UploadImage::paddedBytes() const
{
    QByteArray all = m_bytes;
    // A 4096-byte image gets 4096 zeros here, since blockCount counts two blocks for it.
    all.append(QByteArray(qsizetype(blockCount()) * BlockSize - all.size(), '\0'));
    return all;
}
