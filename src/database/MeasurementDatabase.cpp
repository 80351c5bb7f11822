#include "database/MeasurementDatabase.h"

#include "config/Interaction.h"
#include "config/Language.h"
#include "config/ModelRegistry.h"
#include "config/ProgramDir.h"
#include "database/DatabaseMessages.h"
#include "database/DatabaseSchema.h"
#include "database/SqlTransaction.h"

#include <QAtomicInt>
#include <QSqlError>

#include <limits>

namespace {

const char* const DatabaseFileName = "KX.mdb";

QString nextConnectionName()
{
    static QAtomicInt counter;
    return QStringLiteral("tavrine-database-%1").arg(counter.fetchAndAddRelaxed(1));
}

// Write-ahead logging lets another program read the file while this one
// writes, and makes each save cost one append to the log instead of
// rewriting pages; "NORMAL" syncs at checkpoints, which keeps the file
// consistent across a crash of the program.
const char* const ConnectionPragmas[] = {
    "PRAGMA journal_mode=WAL",
    "PRAGMA synchronous=NORMAL",
};

} // namespace

MeasurementDatabase::MeasurementDatabase(Interaction& ui)
    : m_ui(ui)
{
}

MeasurementDatabase::~MeasurementDatabase()
{
    close();
}

QString MeasurementDatabase::defaultPath()
{
    return ProgramDir() + QLatin1String(DatabaseFileName);
}

bool MeasurementDatabase::open(const QString& path)
{
    close();
    // The cache lives in memory and does not depend on the file: files
    // arriving from the instrument can be seen even when the file is damaged.
    resetCache();
    m_path = path;
    m_connectionName = nextConnectionName();
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    m_db.setDatabaseName(path);
    m_db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(BusyTimeoutMs));

    QString error;
    if (!m_db.open()) {
        error = m_db.lastError().text();
    } else {
        // The first read of the file shows whether it is a database at all.
        const SqlOutcome probe = runStatement(m_db, QStringLiteral("SELECT count(*) FROM sqlite_master"));
        if (!probe.ok)
            error = probe.error;
        else {
            for (const char* pragma : ConnectionPragmas)
                runStatement(m_db, QString::fromLatin1(pragma));
            createMissingTables(m_db, &error);
        }
    }
    if (!error.isEmpty()) {
        m_ui.showError(QStringLiteral("%1\n%2").arg(error, path));
        m_db.close();
        return false;
    }
    m_connected = true;
    return true;
}

void MeasurementDatabase::close()
{
    m_connected = false;
    if (m_connectionName.isEmpty())
        return;
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connectionName);
    m_connectionName.clear();
}

QList<QSqlRecord> MeasurementDatabase::runSql(const QString& statement, RunMode mode, const QVariantList& values)
{
    SqlOutcome r = runStatement(m_db, statement, values);
    m_lastError = r.ok ? QString() : r.error;
    if (!r.ok || mode != RunMode::Open)
        return {};
    return std::move(r.rows);
}

void MeasurementDatabase::resetCache()
{
    m_cache.reset();
}

bool MeasurementDatabase::appendReceivedFile(
    const QByteArray& bytes, const QString& fileName, const QString& explain, const QString& instrumentId)
{
    // The name arrives as the instrument lists it, "FILE1.WAV": the last four
    // characters are the dot and the kind.
    CachedFile f;
    f.fileId = 0;
    f.savedDate = QDateTime(m_today(), QTime(0, 0));
    f.instrumentId = instrumentId;
    f.baseName = fileName.left(std::max<qsizetype>(0, fileName.size() - 4));
    f.extension = fileName.right(3);
    f.note = explain;
    f.bytes = bytes;
    SelectModelForIdentifier(CurrentModel(), instrumentId);
    m_cache.append(std::move(f));
    return true;
}

void MeasurementDatabase::appendRecalledFile(const CachedFile& stored)
{
    m_cache.append(stored);
}

std::optional<ShownFile> MeasurementDatabase::currentRecordToShow()
{
    const CachedFile* rec = m_cache.current();
    if (!rec)
        return std::nullopt;
    if (rec->bytes.size() > ReceiveBufferCapacity) {
        m_ui.showMessage(Msg::FileTooLarge, Msg::WarningCaption, MessageIcon::Warning);
        return std::nullopt;
    }
    SelectModelForIdentifier(CurrentModel(), rec->instrumentId);
    ShownFile shown;
    shown.bytes = rec->bytes;
    shown.fileName = rec->fullName();
    shown.explain = rec->note;
    shown.instrumentId = rec->instrumentId;
    shown.savedDate = rec->savedDate;
    shown.fileId = rec->fileId;
    return shown;
}

std::optional<ShownFile> MeasurementDatabase::moveInCache(NavigatorButton button)
{
    if (!m_cache.current())
        return std::nullopt;
    switch (button) {
    case NavigatorButton::First:
        m_cache.first();
        break;
    case NavigatorButton::Prior:
        m_cache.prior();
        break;
    case NavigatorButton::Next:
        m_cache.next();
        break;
    case NavigatorButton::Last:
        m_cache.last();
        break;
    }
    return currentRecordToShow();
}

SaveResult MeasurementDatabase::saveCurrentRecord(const std::function<bool()>& confirmNewFile)
{
    const CachedFile* rec = m_cache.current();
    if (!rec)
        return SaveResult::NothingToSave;
    const int recordId = rec->id;
    const bool isNew = rec->fileId == 0;
    if (isNew && confirmNewFile && !confirmNewFile())
        return SaveResult::Cancelled;

    // The save dialog runs an event loop: store only if the same record is
    // still the current one when it closes.
    CachedFile* target = m_cache.current();
    if (!target || target->id != recordId)
        return SaveResult::NothingToSave;

    if (!isNew && isStored(*target)) {
        m_ui.showMessage(UserText::program("RecordAlreadyStored"), Msg::SaveDataCaption, MessageIcon::Information);
        return SaveResult::AlreadyStored;
    }
    const int fileId = storeFile(*target, isNew ? 0 : target->fileId);
    if (fileId == 0) {
        m_ui.showMessage(Msg::SaveFailed, Msg::SaveDataCaption, MessageIcon::Information);
        return SaveResult::Failed;
    }
    target->fileId = fileId;
    m_ui.showMessage(Msg::SaveDone, Msg::SaveDataCaption, MessageIcon::Information);
    return SaveResult::Saved;
}

bool MeasurementDatabase::isStored(const CachedFile& file)
{
    if (!m_connected || file.fileId == 0)
        return false;
    const SqlOutcome r = runStatement(m_db,
        QStringLiteral(R"(SELECT count(*) FROM "tabGroup" WHERE "FileID" = ? AND "FileName" = ? AND "FileExt" = ?)"
                       R"( AND "InsID" IS ? AND "Explain" IS ? AND "ReceivedPack" = ?)"),
        { file.fileId, file.baseName, file.extension, file.instrumentId, file.note,
            file.bytes.isNull() ? QByteArray("") : file.bytes });
    return r.ok && !r.rows.isEmpty() && r.rows.first().value(0).toLongLong() > 0;
}

bool MeasurementDatabase::askAndEmptyCache()
{
    if (!m_ui.askYesNo(Msg::ClearCacheQuestion, Msg::ConfirmCaption))
        return false;
    emptyCache();
    return true;
}

void MeasurementDatabase::emptyCache()
{
    m_cache.reset();
    m_cache.close();
}

int MeasurementDatabase::storeFile(const CachedFile& file, int fileId, QString* error)
{
    auto failed = [error](const QString& text) {
        if (error)
            *error = text;
        return 0;
    };
    if (!m_connected)
        return failed(QStringLiteral("database not open"));
    // The engine's length() stops at a NUL: count here, so that no text
    // longer than its column is ever stored.
    for (const QString* text : { &file.instrumentId, &file.baseName, &file.extension, &file.note }) {
        if (storedTextLength(*text) > ShortTextLimit)
            return failed(QStringLiteral("text longer than %1 characters").arg(ShortTextLimit));
    }
    qint64 id = fileId;
    QString failure;
    const bool stored = runInTransaction(
        m_db,
        [&](SqlTransaction& tx) {
            if (id == 0) {
                const SqlOutcome max = runStatement(m_db, QStringLiteral(R"(SELECT MAX("FileID") FROM "tabGroup")"));
                // No answer at all means the number is unknown: write nothing.
                if (!max.ok || max.rows.isEmpty()) {
                    tx.fail(max.ok ? QStringLiteral("no result") : max.error);
                    return;
                }
                id = max.rows.first().value(0).toLongLong() + 1; // an empty table gives null: 0
                if (id > std::numeric_limits<qint32>::max() || id < 1) {
                    tx.fail(QStringLiteral("file number out of range"));
                    return;
                }
            }
            const SqlOutcome insert = runStatement(m_db,
                QStringLiteral(R"(INSERT INTO "tabGroup" ("FileID", "Date_SaveToDB", "InsID", "FileName", "FileExt",)"
                               R"( "Explain", "ReceivedPack") VALUES (?, ?, ?, ?, ?, ?, ?))"),
                { static_cast<int>(id), sqlDateTimeText(file.savedDate), file.instrumentId, file.baseName,
                    file.extension, file.note, file.bytes.isNull() ? QByteArray("") : file.bytes });
            if (!insert.ok)
                tx.fail(insert.error);
        },
        &failure);
    if (!stored)
        return failed(failure);
    return static_cast<int>(id);
}
