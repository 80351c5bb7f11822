/*
 * Translates between the byte names Linux uses and QString, keeps every byte that is not valid
 * UTF-8 as an escape unit so it survives a round trip, and opens and reads files through POSIX
 * calls. A path goes through systemPath into open and fstat; openRegularFile then hands the
 * descriptor to a QFile, and readBounded caps how much is read from it and reports the outcome as
 * a FileRead. isRegularFile, isFolder and namesInFolder use the same byte conversion.
 */
#include "config/RegularFile.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Bytes 0x80 to 0xFF map to U+DC80 to U+DCFF. These are lone low surrogates that decoding valid
// UTF-8 never produces, so systemPath can tell them apart from real text.
constexpr char16_t EscapeBase = 0xDC00; // a byte b >= 0x80 that is not UTF-8 is kept as EscapeBase + b

bool isContinuation(unsigned char c)
{
    return (c & 0xC0) == 0x80;
}

// The length of the valid UTF-8 sequence at `at`, or 0 when the byte there
// does not start one (overlong forms, surrogates and values beyond U+10FFFF
// are not valid).
qsizetype validSequenceLength(QByteArrayView bytes, qsizetype at)
{
    const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(at);
    const qsizetype left = bytes.size() - at;
    if (lead < 0x80)
        return 1;
    qsizetype length = 0;
    unsigned char low = 0x80, high = 0xBF; // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0;
        if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        if (lead == 0xF4)
            high = 0x8F;
    } else
        return 0;
    // The length is checked before the second byte is read, so a lead byte at the end never reads
    // past the data; "C3" alone gives 0, while "C3 A9" gives 2.
    if (left < length || byte(at + 1) < low || byte(at + 1) > high)
        return 0;
    for (qsizetype i = 2; i < length; ++i)
        if (!isContinuation(byte(at + i)))
            return 0;
    return length;
}

QString systemReason()
{
    return qt_error_string(errno);
}

} // namespace

// Example: the bytes 61 E9 62 give 'a', then U+DCE9, then 'b'. E9 expects two continuation bytes,
// and 62 is not one, so the E9 is escaped on its own and decoding resumes at the next byte.
QString pathFromSystem(QByteArrayView bytes)
{
    QString text;
    text.reserve(bytes.size());
    qsizetype at = 0;
    while (at < bytes.size()) {
        const qsizetype length = validSequenceLength(bytes, at);
        if (length == 0) {
            text += QChar(char16_t(EscapeBase + static_cast<unsigned char>(bytes[at])));
            ++at;
        } else {
            text += QString::fromUtf8(bytes.sliced(at, length));
            at += length;
        }
    }
    return text;
}

// Copies runs of ordinary text as UTF-8 and writes each escape unit back as a single byte, so
// U+DCE9 becomes 0xE9 again. A unit in that range that follows a high surrogate is the second half
// of a real surrogate pair and is kept as text.
QByteArray systemPath(const QString& path)
{
    QByteArray bytes;
    bytes.reserve(path.size());
    qsizetype runStart = 0;
    const auto flushRun = [&](qsizetype end) {
        if (end > runStart)
            bytes += QStringView(path).sliced(runStart, end - runStart).toUtf8();
    };
    for (qsizetype i = 0; i < path.size(); ++i) {
        const char16_t unit = path[i].unicode();
        const bool escaped
            = unit >= EscapeBase + 0x80 && unit <= EscapeBase + 0xFF && (i == 0 || !path[i - 1].isHighSurrogate());
        if (!escaped)
            continue;
        flushRun(i);
        // unit - EscapeBase lies between 0x80 and 0xFF, so it fits in one byte.
        bytes += char(unit - EscapeBase);
        runStart = i + 1;
    }
    flushRun(path.size());
    return bytes;
}

FileReadStatus openRegularFile(QFile& file, const QString& path, QString* systemReason)
{
    // Opened without waiting: a pipe with no writer would otherwise block the open itself.
    const int fd = ::open(systemPath(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (systemReason)
            *systemReason = ::systemReason();
        return FileReadStatus::CannotOpen;
    }
    // Checked with fstat on the descriptor already opened, not on the name. A failure here returns
    // NotRegularFile and leaves systemReason untouched.
    struct stat info = {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return FileReadStatus::NotRegularFile;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // On success the QFile owns the descriptor through AutoCloseHandle; on failure it is closed
    // here, so no path leaks it.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        if (systemReason)
            *systemReason = file.errorString();
        return FileReadStatus::CannotOpen;
    }
    return FileReadStatus::Read;
}

namespace {
// When longer files are refused, one byte more than the limit is requested, so a file of exactly
// `limit` bytes passes and one of limit + 1 bytes becomes TooLarge. A read error turns into
// CannotOpen with the QFile's error text and no bytes.
FileRead readBounded(const QString& path, qint64 limit, bool refuseLonger)
{
    FileRead r;
    QFile file;
    r.status = openRegularFile(file, path, &r.systemReason);
    if (!r.ok())
        return r;
    r.bytes = file.read(refuseLonger ? limit + 1 : limit);
    if (file.error() != QFileDevice::NoError) {
        r.bytes.clear();
        r.systemReason = file.errorString();
        r.status = FileReadStatus::CannotOpen;
    } else if (r.bytes.size() > limit) {
        r.bytes.clear();
        r.status = FileReadStatus::TooLarge;
    }
    return r;
}
} // namespace

FileRead readRegularFile(const QString& path, qint64 limit)
{
    return readBounded(path, limit, true);
}

FileRead readFileStart(const QString& path, qint64 count)
{
    return readBounded(path, count, false);
}

// stat follows links, so a link to a regular file counts as one; a missing path gives false.
bool isRegularFile(const QString& path)
{
    struct stat info = {};
    return ::stat(systemPath(path).constData(), &info) == 0 && S_ISREG(info.st_mode);
}

bool isFolder(const QString& path)
{
    struct stat info = {};
    return ::stat(systemPath(path).constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

QStringList namesInFolder(const QString& folder)
{
    QStringList names;
    DIR* dir = ::opendir(systemPath(folder).constData());
    if (!dir)
        return names;
    // Each name goes through pathFromSystem, so a name that is not UTF-8 opens again unchanged
    // through systemPath.
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArrayView name(entry->d_name);
        if (name != ".." && name != ".")
            names << pathFromSystem(name);
    }
    ::closedir(dir);
    return names;
}
