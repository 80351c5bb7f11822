#include "StoredFiles.h"

#include "config/TextCodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {
// The directory as the instrument lays it out, written here with its own
// numbers rather than the program's reader constants, so a reader that
// drifts from the instrument fails against the simulator: the entry count
// (16 bits, low byte first) at 0, two bytes not used, then one 32-byte entry
// per slot from offset 4: name (8 bytes) at 0, extension (3 bytes) at 8,
// flags at 11 (bit 0: the slot holds a file), and in the bytes the program
// does not read, the file's size at 12.
constexpr int CountOffset = 0;
constexpr int HeaderSize = 4;
constexpr int EntrySize = 32;
constexpr int NameSize = 8;
constexpr int ExtensionOffset = 8;
constexpr int ExtensionSize = 3;
constexpr int FlagsOffset = 11;
constexpr char HoldsFileFlag = 0x01;
constexpr int SizeOffset = 12;
constexpr const char* DeletedSuffix = ".deleted";

void putLe16(QByteArray& b, int at, quint32 v)
{
    b[at] = static_cast<char>(v & 0xFF);
    b[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}

void putLe32(QByteArray& b, int at, quint32 v)
{
    putLe16(b, at, v & 0xFFFF);
    putLe16(b, at + 2, v >> 16);
}
} // namespace

const StoredFile* StoredFiles::at(int slot) const
{
    auto it = m_slots.constFind(slot);
    return it == m_slots.constEnd() ? nullptr : &it.value();
}

int StoredFiles::nextFreeSlot() const
{
    int slot = 0;
    while (m_slots.contains(slot))
        ++slot;
    return slot;
}

bool StoredFiles::loadFolder(const QString& folder, QString* error)
{
    const QDir dir(folder);
    if (!dir.exists()) {
        *error = QStringLiteral("no folder %1").arg(folder);
        return false;
    }
    static const QRegularExpression numbered(QStringLiteral("^(\\d+)_(.*)$"));
    QList<QPair<QString, StoredFile>> unnumbered;
    for (const QFileInfo& info : dir.entryInfoList(QDir::Files, QDir::Name)) {
        QString name = info.fileName();
        StoredFile file;
        if (name.endsWith(QLatin1String(DeletedSuffix))) {
            file.present = false;
            name.chop(int(qstrlen(DeletedSuffix)));
        }
        QFile f(info.filePath());
        if (!f.open(QIODevice::ReadOnly)) {
            *error = QStringLiteral("cannot read %1").arg(info.filePath());
            return false;
        }
        file.bytes = f.readAll();
        const QRegularExpressionMatch m = numbered.match(name);
        const QString stored = m.hasMatch() ? m.captured(2) : name;
        const int dot = int(stored.lastIndexOf(QLatin1Char('.')));
        // "%2F", "%00", ...: bytes a file name on disk cannot hold.
        file.name = QByteArray::fromPercentEncoding(encodeLegacy(dot < 0 ? stored : stored.left(dot), CodePage::Gbk))
                        .left(NameSize);
        file.extension = dot < 0 ? QByteArray() : stored.mid(dot + 1).toUpper().toLatin1().left(ExtensionSize);
        if (m.hasMatch())
            put(m.captured(1).toInt(), file);
        else
            unnumbered << qMakePair(name, file);
    }
    for (const auto& [name, file] : unnumbered)
        put(nextFreeSlot(), file);
    return true;
}

QByteArray StoredFiles::directory() const
{
    const int entries = m_slots.isEmpty() ? 0 : m_slots.lastKey() + 1;
    QByteArray dir(HeaderSize + entries * EntrySize, '\0');
    putLe16(dir, CountOffset, static_cast<quint32>(entries));
    for (auto it = m_slots.cbegin(); it != m_slots.cend(); ++it) {
        const int at = HeaderSize + it.key() * EntrySize;
        const QByteArray name = it->name.leftJustified(NameSize, ' ', true);
        const QByteArray ext = it->extension.leftJustified(ExtensionSize, ' ', true);
        dir.replace(at, NameSize, name);
        dir.replace(at + ExtensionOffset, ExtensionSize, ext);
        dir[at + FlagsOffset] = it->present ? HoldsFileFlag : char(0);
        putLe32(dir, at + SizeOffset, static_cast<quint32>(it->bytes.size()));
    }
    // Empty slots between files are blank entries with the flag clear.
    for (int slot = 0; slot < entries; ++slot)
        if (!m_slots.contains(slot))
            dir.replace(
                HeaderSize + slot * EntrySize, NameSize + ExtensionSize, QByteArray(NameSize + ExtensionSize, ' '));
    return dir;
}
