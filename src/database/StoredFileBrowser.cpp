#include "database/StoredFileBrowser.h"

#include "config/Interaction.h"
#include "config/Language.h"
#include "database/AnalysisTables.h"
#include "database/CachedFile.h"
#include "database/DatabaseMessages.h"
#include "database/DatabaseSchema.h"
#include "database/MeasurementDatabase.h"
#include "database/SqlStatement.h"
#include "database/SqlTransaction.h"

#include <QSqlQuery>

#include <algorithm>

namespace {

const char* const ListColumns = R"(SELECT rowid, "FileID", "Date_SaveToDB", "InsID", "FileName", "FileExt", "Explain",)"
                                R"( length("ReceivedPack") FROM "tabGroup")";

} // namespace

StoredFileBrowser::StoredFileBrowser(MeasurementDatabase& data, Interaction& ui)
    : m_data(data)
    , m_ui(ui)
{
}

QString StoredFileBrowser::fileKindOfFilter(int item)
{
    switch (item) {
    case FilterSet:
        return QStringLiteral("SET");
    case FilterWav:
        return QStringLiteral("WAV");
    case FilterThk:
        return QStringLiteral("THK");
    case FilterAth:
        return QStringLiteral("ATH");
    default:
        return QString();
    }
}

void StoredFileBrowser::open()
{
    m_open = true;
    m_filter = FilterAll;
    m_sort = SortByFileId;
    reload();
}

void StoredFileBrowser::close()
{
    m_open = false;
}

void StoredFileBrowser::setFilter(int item)
{
    m_filter = (item >= 0 && item < FilterItemCount) ? item : FilterAll;
    m_sort = SortByFileId;
    m_open = true;
    reload();
}

void StoredFileBrowser::setSort(int item)
{
    m_sort = (item >= 0 && item < SortItemCount) ? item : SortByFileId;
    applySort();
}

void StoredFileBrowser::reload()
{
    m_rows.clear();
    QString sql = QString::fromLatin1(ListColumns);
    QVariantList values;
    const QString kind = fileKindOfFilter(m_filter);
    if (!kind.isEmpty()) {
        sql += QStringLiteral(R"( WHERE "FileExt" = ?)");
        values << kind;
    }
    sql += QStringLiteral(R"( ORDER BY "FileID", rowid)");
    forEachRow(m_data.connection(), sql, values, [this](const QSqlQuery& q) {
        StoredFileRow r;
        r.rowId = q.value(0).toLongLong();
        r.fileId = q.value(1).toInt();
        r.savedDate = dateTimeFromSql(q.value(2));
        r.instrumentId = q.value(3).toString();
        r.baseName = q.value(4).toString();
        r.extension = q.value(5).toString();
        r.note = q.value(6).toString();
        r.byteCount = q.value(7).toLongLong();
        m_rows << r;
    });
    applySort();
}

void StoredFileBrowser::applySort()
{
    auto key = [this](const StoredFileRow& a, const StoredFileRow& b) -> int {
        switch (m_sort) {
        case SortByDate:
            return a.savedDate < b.savedDate ? -1 : (b.savedDate < a.savedDate ? 1 : 0);
        case SortByFileName:
            return QString::compare(a.baseName, b.baseName);
        case SortByFileExt:
            return QString::compare(a.extension, b.extension);
        default:
            return 0;
        }
    };
    std::sort(m_rows.begin(), m_rows.end(), [&key](const StoredFileRow& a, const StoredFileRow& b) {
        if (const int c = key(a, b); c != 0)
            return c < 0;
        if (a.fileId != b.fileId)
            return a.fileId < b.fileId;
        return a.rowId < b.rowId;
    });
}

bool StoredFileBrowser::recall(int row)
{
    if (!validRow(row) || m_rows[row].extension.isEmpty()) {
        m_ui.showMessage(Msg::NothingToRecall, Msg::RecallDataCaption, MessageIcon::Information);
        return false;
    }
    if (m_rows[row].byteCount > ReceiveBufferCapacity) {
        m_ui.showMessage(Msg::FileTooLarge, Msg::WarningCaption, MessageIcon::Warning);
        return false;
    }
    const SqlOutcome r = runStatement(m_data.connection(),
        QStringLiteral(R"(SELECT "FileID", "Date_SaveToDB", "InsID", "FileName", "FileExt", "Explain",)"
                       R"( "ReceivedPack" FROM "tabGroup" WHERE rowid = ?)"),
        { m_rows[row].rowId });
    if (!r.ok || r.rows.isEmpty()) {
        // Deleted meanwhile by another program using the same file.
        m_ui.showMessage(Msg::NothingToRecall, Msg::RecallDataCaption, MessageIcon::Information);
        reload();
        return false;
    }
    const QSqlRecord& rec = r.rows.first();
    CachedFile f;
    f.fileId = rec.value(0).toInt();
    f.savedDate = dateTimeFromSql(rec.value(1));
    f.instrumentId = rec.value(2).toString();
    f.baseName = rec.value(3).toString();
    f.extension = rec.value(4).toString();
    f.note = rec.value(5).toString();
    f.bytes = rec.value(6).toByteArray();
    if (f.bytes.size() > ReceiveBufferCapacity) {
        m_ui.showMessage(Msg::FileTooLarge, Msg::WarningCaption, MessageIcon::Warning);
        return false;
    }
    m_data.appendRecalledFile(f);
    close();
    return true;
}

bool StoredFileBrowser::deleteOne(int row)
{
    if (!validRow(row)) {
        m_ui.showMessage(Msg::NothingToDelete, Msg::DeleteCaption, MessageIcon::Information);
        return false;
    }
    if (!m_ui.askYesNo(Msg::DeleteSelectedQuestion, Msg::ConfirmDeletionCaption))
        return false;

    const StoredFileRow target = m_rows[row];
    const QSqlDatabase db = m_data.connection();
    QString error;
    const bool done = runInTransaction(
        db,
        [&](SqlTransaction& tx) {
            const SqlOutcome r
                = runStatement(db, QStringLiteral(R"(DELETE FROM "tabGroup" WHERE rowid = ?)"), { target.rowId });
            if (!r.ok) {
                tx.fail(r.error);
                return;
            }
            // An automatic-thickness file takes its analysis (groups and
            // values) with it, unless another stored row still carries the
            // same FileID (the same record saved twice): that row still uses it.
            if (target.extension != QLatin1String("ATH"))
                return;
            const SqlOutcome others = runStatement(
                db, QStringLiteral(R"(SELECT count(*) FROM "tabGroup" WHERE "FileID" = ?)"), { target.fileId });
            if (!others.ok || others.rows.isEmpty()) {
                tx.fail(others.ok ? QStringLiteral("no result") : others.error);
                return;
            }
            if (others.rows.first().value(0).toLongLong() == 0)
                AnalysisTables::removeFileIn(tx, db, target.fileId);
        },
        &error);
    if (!done)
        m_ui.showError(error);
    reload();
    return done;
}

UserText StoredFileBrowser::deleteAllQuestion() const
{
    UserText q = Msg::DeleteAllQuestionHead;
    const UserText kind = DbMsg::FilterItems[m_filter];
    switch (m_filter) {
    case FilterSet:
        q = q + UserText::value(QStringLiteral(" [")) + kind + UserText::value(QStringLiteral("(.SET)] "));
        break;
    case FilterWav:
        q = q + UserText::value(QStringLiteral("[")) + kind + UserText::value(QStringLiteral("(.WAV)] "));
        break;
    case FilterThk:
        q = q + UserText::value(QStringLiteral(" [")) + kind + UserText::value(QStringLiteral("(.THK)] "));
        break;
    case FilterAth:
        q = q + UserText::value(QStringLiteral(" [")) + kind + UserText::value(QStringLiteral("(.ATH)] "));
        break;
    default:
        q = q + UserText::value(QStringLiteral(" "));
        break;
    }
    return q + Msg::DeleteAllQuestionTail;
}

bool StoredFileBrowser::deleteAll()
{
    if (m_rows.isEmpty()) {
        m_ui.showMessage(Msg::NothingToDelete, Msg::DeleteCaption, MessageIcon::Information);
        return false;
    }
    if (!m_ui.askYesNo(deleteAllQuestion(), Msg::ConfirmDeletionCaption))
        return false;

    const QSqlDatabase db = m_data.connection();
    const QString kind = fileKindOfFilter(m_filter);
    QString error;
    const bool done = runInTransaction(
        db,
        [&](SqlTransaction& tx) {
            const SqlOutcome r = kind.isEmpty()
                ? runStatement(db, QStringLiteral(R"(DELETE FROM "tabGroup")"))
                : runStatement(db, QStringLiteral(R"(DELETE FROM "tabGroup" WHERE "FileExt" = ?)"), { kind });
            if (!r.ok)
                tx.fail(r.error);
            // Every analysis result goes with all files or all automatic-thickness
            // files, also the results of runs analysed but never stored.
            if (m_filter == FilterAll || m_filter == FilterAth) {
                for (const char* sql : { R"(DELETE FROM "tabZDHDData")", R"(DELETE FROM "tabZDHDValue")" }) {
                    const SqlOutcome d = runStatement(db, QString::fromLatin1(sql));
                    if (!d.ok)
                        tx.fail(d.error);
                }
            }
        },
        &error);
    if (!done)
        m_ui.showError(error);
    m_sort = SortByFileId;
    reload();
    return done;
}
