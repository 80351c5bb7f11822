#include "data/SideFile.h"

#include "config/TextCodec.h"

namespace {
constexpr qsizetype NameOffset = 1;
constexpr qsizetype NameSize = 8;
constexpr qsizetype IdentifierOffset = NameOffset + NameSize;
constexpr qsizetype IdentifierSize = 12;
constexpr char FirstByte = '\x01';
} // namespace

QString sideFilePath(const QString& dataFilePath)
{
    if (dataFilePath.size() < 3)
        return {};
    return dataFilePath.left(dataFilePath.size() - 3) + QStringLiteral("LOG");
}

QByteArray instrumentNameField(const QString& name)
{
    // The instrument's names are 8 bytes in its code page, where a Chinese
    // character takes two: keep as many whole characters from the end as fit.
    QByteArray nameBytes;
    for (qsizetype from = name.size() - 1; from >= 0; --from) {
        const QByteArray longer = encodeLegacy(name.mid(from), CodePage::Gbk);
        if (longer.size() > NameSize)
            break;
        nameBytes = longer;
    }
    return nameBytes.leftJustified(NameSize, ' ');
}

QByteArray sideFileBytes(const QString& name, const QString& instrumentId)
{
    QByteArray bytes(1, FirstByte);
    bytes += instrumentNameField(name);
    bytes += instrumentId.toLatin1().left(IdentifierSize).leftJustified(IdentifierSize, ' ');
    return bytes;
}

QString sideFileNameIn(QByteArrayView bytes)
{
    if (bytes.size() < SideFileSize)
        return {};
    return decodeLegacy(bytes.sliced(NameOffset, NameSize).toByteArray(), CodePage::Gbk);
}

QString sideFileIdentifierIn(QByteArrayView bytes)
{
    // Every identifier of the family starts with "U".
    if (bytes.size() < SideFileSize || bytes[IdentifierOffset] != 'U')
        return {};
    return QString::fromLatin1(bytes.sliced(IdentifierOffset, IdentifierSize));
}
