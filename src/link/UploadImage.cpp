#include "link/UploadImage.h"

#include "config/ModelRegistry.h"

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
    const auto* b = reinterpret_cast<const quint8*>(file.constData()) + file.size() - TrailerSize;
    image.m_bytes = file;
    image.m_target = Target::Firmware;
    image.m_address = quint32(b[0]) << 16 | quint32(b[1]) << 8 | b[2];
    return image;
}

UploadImage UploadImage::parameterSet(const QString& fileName, const QByteArray& bytes, const QString& storedBy,
    const QString& connected, Refusal* refusal)
{
    UploadImage image;
    *refusal = Refusal::None;
    if (!fileName.endsWith(QLatin1String("SET")))
        *refusal = Refusal::NotParameterSet;
    else if (ScreenKindOf(LookupModel(connected).name) != ScreenKindOf(LookupModel(storedBy).name))
        *refusal = Refusal::OtherScreenKind;
    else if (bytes.isEmpty())
        *refusal = Refusal::Empty;
    else if (bytes.size() > BufferSize)
        *refusal = Refusal::TooLarge;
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
    QByteArray data = m_bytes.mid(from, DataFrameSize);
    data.append(QByteArray(DataFrameSize - data.size(), '\0'));
    return data;
}

QByteArray UploadImage::paddedBytes() const
{
    QByteArray all = m_bytes;
    all.append(QByteArray(qsizetype(blockCount()) * BlockSize - all.size(), '\0'));
    return all;
}
