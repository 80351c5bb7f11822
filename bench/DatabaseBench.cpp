// Storing 1,000 instrument files into the measurement database one save at a
// time, as the user does with "存入", and recalling each of them through the
// database window. Prints the figures; the aim is at most 1 s for each half.
// Opening the window's list (it counts the rows; pages are read as they are
// shown) is shown apart; DatabaseArchiveBench opens it on 100,000 files.
#include "database/DataCache.h"
#include "database/MeasurementDatabase.h"
#include "database/StoredFileBrowser.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int FileCount = 1000;

// The sizes of the file kinds of a large-geometry instrument; an automatic
// thickness run of a few thousand values.
struct Kind {
    const char* ext;
    int size;
};
constexpr Kind Kinds[] = { { "SET", 1329 }, { "WAV", 6719 }, { "THK", 9000 }, { "ATH", 24014 } };

QByteArray fileBytes(int n, int size)
{
    QByteArray b(size, '\0');
    for (int i = 0; i < size; ++i)
        b[i] = char((i * 31 + n * 7) & 0xFF);
    return b;
}

void print(const char* what, qint64 ns, int count)
{
    std::printf("%-44s %9.1f ms  (%7.1f us per file)\n", what, ns / 1e6, ns / 1e3 / count);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    MeasurementDatabase data;
    DataCache cache;
    if (const DatabaseOpenOutcome opened = data.open(dir.filePath(QStringLiteral("KX.mdb"))); !opened) {
        std::fprintf(stderr, "cannot open the database: %s\n", qPrintable(openFailureText(opened)));
        return 1;
    }

    qint64 bytes = 0;
    QElapsedTimer t;
    t.start();
    for (int n = 0; n < FileCount; ++n) {
        const Kind& k = Kinds[n % 4];
        const QByteArray content = fileBytes(n, k.size);
        bytes += content.size();
        cache.appendReceivedFile(content, QStringLiteral("FILE%1.%2").arg(n).arg(QLatin1String(k.ext)),
            QStringLiteral("罐 %1").arg(n), QStringLiteral("U02012345678"));
        if (cache.saveCurrentRecord(data, [] { return true; }) != SaveResult::Saved) {
            std::fprintf(stderr, "save %d failed\n", n);
            return 1;
        }
    }
    const qint64 storeNs = t.nsecsElapsed();

    // The database window counts the stored files when it opens.
    StoredFileBrowser browser(data, cache);
    constexpr int Opens = 20;
    t.restart();
    for (int i = 0; i < Opens; ++i)
        browser.open();
    const qint64 listNs = t.nsecsElapsed() / Opens;

    // Recall every stored file from the list into the cache and show it.
    qint64 shownBytes = 0;
    t.restart();
    for (int n = 0; n < FileCount; ++n) {
        if (browser.recall(n) != RecallStatus::Recalled) {
            std::fprintf(stderr, "recall %d failed\n", n);
            return 1;
        }
        shownBytes += cache.currentRecordToShow()->bytes.size();
    }
    const qint64 recallNs = t.nsecsElapsed();

    t.restart();
    cache.move(NavigatorButton::First);
    for (int n = 1; n < cache.count(); ++n)
        cache.move(NavigatorButton::Next);
    const qint64 navigateNs = t.nsecsElapsed();

    std::printf("%d files, %.1f MB, database file %.1f MB\n", FileCount, bytes / 1e6,
        QFileInfo(data.databasePath()).size() / 1e6);
    print("store, one transaction per save", storeNs, FileCount);
    print("count the stored files (window opens)", listNs, FileCount);
    print("recall from the list and show", recallNs, FileCount);
    print("step through the cache with the navigator", navigateNs, cache.count());
    std::printf("recalled bytes equal stored bytes: %s\n", shownBytes == bytes ? "yes" : "NO");
    std::printf("target: store %s 1 s, recall %s 1 s\n", storeNs <= 1000000000 ? "within" : "OVER",
        recallNs <= 1000000000 ? "within" : "OVER");
    return 0;
}
