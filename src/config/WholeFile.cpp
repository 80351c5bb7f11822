#include "config/WholeFile.h"

#include "config/Language.h"

#include <QFileInfo>
#include <QSaveFile>

#include <memory>
#include <vector>

namespace {

// Every byte, unbuffered: a write the system takes only in part (a full
// disk, a file-size limit) is followed by one for the rest, which then fails
// with the system's reason. A buffered write would fail only in the flush
// inside commit(), which does not report it.
bool writeAll(QSaveFile& file, QByteArrayView bytes)
{
    for (qsizetype done = 0; done < bytes.size();) {
        const qint64 n = file.write(bytes.data() + done, bytes.size() - done);
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

} // namespace

bool writeWholeFile(const QString& path, QByteArrayView bytes, QString* reason)
{
    QSaveFile file(path);
    // Never write through into an existing file when no temporary file can
    // be made beside it (a folder we may not write in): refuse instead.
    file.setDirectWriteFallback(false);
    const auto fail = [&](const QString& why) {
        file.cancelWriting();
        if (reason)
            *reason = why;
        return false;
    };
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(file.errorString());
    if (!writeAll(file, bytes) || !file.flush())
        return fail(file.errorString());
    // commit() syncs to the disk and renames; it removes the temporary file
    // itself when the rename fails.
    if (!file.commit()) {
        if (reason)
            *reason = file.errorString();
        return false;
    }
    // What lies under the name now is checked once more by its size.
    const qint64 size = QFileInfo(path).size();
    if (size != bytes.size()) {
        if (reason)
            *reason = programText("SizeAfterWriting").arg(size).arg(bytes.size());
        return false;
    }
    return true;
}

bool writeWholeFiles(const QList<WholeFileContent>& files, QString* reason)
{
    std::vector<std::unique_ptr<QSaveFile>> open;
    const auto fail = [&](const QString& why) {
        for (auto& f : open)
            f->cancelWriting();
        if (reason)
            *reason = why;
        return false;
    };
    for (const WholeFileContent& content : files) {
        auto file = std::make_unique<QSaveFile>(content.path);
        file->setDirectWriteFallback(false);
        QSaveFile& f = *file;
        open.push_back(std::move(file));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return fail(content.path + QStringLiteral(": ") + f.errorString());
        if (!writeAll(f, content.bytes) || !f.flush())
            return fail(content.path + QStringLiteral(": ") + f.errorString());
    }
    for (size_t i = 0; i < open.size(); ++i) {
        if (!open[i]->commit()) {
            const QString why = files[static_cast<qsizetype>(i)].path + QStringLiteral(": ") + open[i]->errorString();
            for (size_t j = i + 1; j < open.size(); ++j)
                open[j]->cancelWriting();
            if (reason)
                *reason = why;
            return false;
        }
    }
    return true;
}
