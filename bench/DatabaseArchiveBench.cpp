// The database window on a large archive: 100,000 stored files. Prints how
// long the window takes to open (its first page on screen), to filter by a
// kind and by a searched text, to sort by a column, how long one file takes
// to recall, and the memory the open window adds. The aims: open within
// 200 ms, a filter within 100 ms, the window under 50 MB, a recall within 5 ms.
#include "config/Interaction.h"
#include "database/DataCache.h"
#include "database/DatabaseSchema.h"
#include "database/MeasurementDatabase.h"
#include "database/SqlStatement.h"
#include "database/SqlTransaction.h"
#include "database/StoredFileBrowser.h"
#include "database/ui/StoredFilesDialog.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int FileCount = 100000;
const char* const Kinds[] = { "SET", "WAV", "THK", "ATH" };

// The resident memory of this process, in kB.
long residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return 0;
}

// 100,000 files in one transaction, as years of saves would leave them:
// four kinds, a few instruments, a note, a day each, 512 bytes each.
bool fill(MeasurementDatabase& data)
{
    QString error;
    const bool done = runInTransaction(
        data.connection(),
        [&](SqlTransaction& tx) {
            const QByteArray bytes(512, '\x5A');
            QString failure;
            if (!runForEachItem(
                    data.connection(), QStringLiteral(R"(INSERT INTO "tabGroup" VALUES (?, ?, ?, ?, ?, ?, ?))"),
                    FileCount,
                    [&bytes](QSqlQuery& q, qsizetype i) {
                        const int n = static_cast<int>(i) + 1;
                        const QString kind = QString::fromLatin1(Kinds[n % 4]);
                        q.bindValue(0, n);
                        q.bindValue(1, sqlDateTimeText(QDateTime(QDate(2015, 1, 1).addDays(n / 30), QTime(0, 0))));
                        q.bindValue(2, QStringLiteral("U0201234%1").arg(n % 7, 4, 10, QLatin1Char('0')));
                        q.bindValue(3, QStringLiteral("FILE%1").arg(n));
                        q.bindValue(4, kind);
                        q.bindValue(5, kind == QLatin1String("ATH") ? QStringLiteral("T-%1").arg(n % 300)
                                                                    : QStringLiteral("罐 %1 焊缝").arg(n % 500));
                        q.bindValue(6, bytes);
                    },
                    &failure))
                tx.fail(failure);
        },
        &error);
    if (!done)
        std::fprintf(stderr, "filling failed: %s\n", qPrintable(error));
    return done;
}

double ms(const QElapsedTimer& t)
{
    return t.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    MeasurementDatabase data;
    if (const DatabaseOpenOutcome opened = data.open(dir.filePath(QStringLiteral("KX.mdb"))); !opened) {
        std::fprintf(stderr, "cannot open the database: %s\n", qPrintable(openFailureText(opened)));
        return 1;
    }
    QElapsedTimer t;
    t.start();
    if (!fill(data))
        return 1;
    std::printf("%d stored files written in %.0f ms, database file %.1f MB\n", FileCount, ms(t),
        QFileInfo(data.databasePath()).size() / 1e6);
    // A new run opens the file anew: nothing of it is in the engine's cache
    // but what the operating system keeps.
    data.close();
    data.open(dir.filePath(QStringLiteral("KX.mdb")));
    DataCache cache;

    t.restart();
    const QList<StoredFileRow> everyRow = data.storedFiles();
    std::printf("%-44s %9.1f ms  (%lld rows)\n", "every row read, as the old window did", ms(t),
        static_cast<long long>(everyRow.size()));

    struct Quiet : Interaction {
        void showMessage(const UserText&, Msg, MessageIcon) override { }
        bool askYesNo(const UserText&, Msg) override { return false; }
        void showError(const QString&) override { }
    } quiet;

    const long before = residentKb();
    t.restart();
    auto* window = new StoredFilesDialog(data, cache, quiet);
    window->show();
    QApplication::processEvents();
    const double openMs = ms(t);
    const long open = residentKb();
    std::printf("%-44s %9.1f ms  (aim 200 ms)\n", "window open, first page shown", openMs);

    t.restart();
    window->kindFilterBox->setCurrentIndex(FilterWav);
    Q_EMIT window->kindFilterBox->activated(FilterWav);
    QApplication::processEvents();
    std::printf("%-44s %9.1f ms  (aim 100 ms, %d rows)\n", "filter by kind (A-scans)", ms(t),
        window->fileGrid->model()->rowCount());

    t.restart();
    window->searchEdit->setText(QStringLiteral("罐 12"));
    window->applySearch();
    QApplication::processEvents();
    std::printf("%-44s %9.1f ms  (aim 100 ms, %d rows)\n", "search a text among the A-scans", ms(t),
        window->fileGrid->model()->rowCount());

    window->searchEdit->setText(QString());
    window->applySearch();
    window->kindFilterBox->setCurrentIndex(FilterAll);
    Q_EMIT window->kindFilterBox->activated(FilterAll);
    t.restart();
    window->searchEdit->setText(QStringLiteral("file9999"));
    window->applySearch();
    QApplication::processEvents();
    std::printf("%-44s %9.1f ms  (aim 100 ms, %d rows)\n", "search a name among all files", ms(t),
        window->fileGrid->model()->rowCount());

    t.restart();
    window->searchEdit->setText(QStringLiteral("nothing like it"));
    window->applySearch();
    QApplication::processEvents();
    std::printf("%-44s %9.1f ms  (%d rows)\n", "search a text found nowhere", ms(t),
        window->fileGrid->model()->rowCount());

    t.restart();
    window->searchEdit->setText(QString());
    window->applySearch();
    window->fileGrid->horizontalHeader()->setSortIndicator(StoredFilesDialog::ColFileName, Qt::DescendingOrder);
    QApplication::processEvents();
    std::printf("%-44s %9.1f ms\n", "sort by name, backwards", ms(t));

    t.restart();
    window->fileGrid->scrollToBottom();
    QApplication::processEvents();
    std::printf("%-44s %9.1f ms\n", "scroll to the last page", ms(t));
    const long used = residentKb();

    // One file recalled from the 100,000: the row on screen read whole.
    StoredFileBrowser browser(data, cache);
    browser.open();
    browser.setSortColumn(StoredFileColumn::Date, true);
    const qint64 rowId = browser.row(0).rowId;
    constexpr int Recalls = 50;
    qint64 bytes = 0;
    t.restart();
    for (int i = 0; i < Recalls; ++i)
        bytes += data.recallFile(rowId - i)->bytes.size();
    std::printf("%-44s %9.3f ms  (aim 5 ms, %lld bytes)\n", "recall one file", ms(t) / Recalls,
        static_cast<long long>(bytes / Recalls));

    std::printf("%-44s %9.1f MB  (aim 50 MB; %.1f MB after scrolling and sorting)\n", "memory of the open window",
        (open - before) / 1024.0, (used - before) / 1024.0);
    delete window;
    return 0;
}
