#include "database/ThicknessWorkTables.h"

#include "database/MeasurementDatabase.h"
#include "database/SqlStatement.h"
#include "database/SqlTransaction.h"

#include <QSqlQuery>

ThicknessWorkTables::ThicknessWorkTables(MeasurementDatabase& data)
    : m_data(data)
{
}

bool ThicknessWorkTables::replace(const QList<ThicknessReadingRow>& readings, const QList<ThicknessNoteRow>& notes)
{
    const QSqlDatabase db = m_data.connection();
    return RunInTransaction(db, [&](SqlTransaction& tx) {
        for (const char* sql : { R"(DELETE FROM "tabFileTHK")", R"(DELETE FROM "tabFileTHKNotes")" }) {
            const SqlOutcome r = RunStatement(db, QString::fromLatin1(sql));
            if (!r.ok)
                tx.fail(r.error);
        }
        QString failure;
        const bool written
            = RunForEachItem(
                  db,
                  QStringLiteral(R"(INSERT INTO "tabFileTHK" ("THKDataID", "Position", "Thickness", "NotesA"))"
                                 R"( VALUES (?, ?, ?, ?))"),
                  readings.size(),
                  [&readings](QSqlQuery& q, qsizetype i) {
                      const ThicknessReadingRow& r = readings[i];
                      q.bindValue(0, r.THKDataID);
                      q.bindValue(1, r.Position);
                      q.bindValue(2, r.Thickness);
                      q.bindValue(3, r.NotesA);
                  },
                  &failure)
            && RunForEachItem(
                db,
                QStringLiteral(R"(INSERT INTO "tabFileTHKNotes" ("THKDataID", "NotesN", "Notes") VALUES (?, ?, ?))"),
                notes.size(),
                [&notes](QSqlQuery& q, qsizetype i) {
                    const ThicknessNoteRow& r = notes[i];
                    q.bindValue(0, r.THKDataID);
                    q.bindValue(1, r.NotesN);
                    q.bindValue(2, r.Notes);
                },
                &failure);
        if (!written)
            tx.fail(failure);
    });
}

QList<ThicknessReadingRow> ThicknessWorkTables::readings() const
{
    QList<ThicknessReadingRow> out;
    ForEachRow(m_data.connection(),
        QStringLiteral(R"(SELECT "THKDataID", "Position", "Thickness", "NotesA" FROM "tabFileTHK")"
                       R"( ORDER BY "THKDataID")"),
        {}, [&out](const QSqlQuery& q) {
            out << ThicknessReadingRow{ q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(),
                q.value(3).toString() };
        });
    return out;
}

QList<ThicknessNoteRow> ThicknessWorkTables::notes(int thkDataId) const
{
    QList<ThicknessNoteRow> out;
    ForEachRow(m_data.connection(),
        QStringLiteral(R"(SELECT "ID", "THKDataID", "NotesN", "Notes" FROM "tabFileTHKNotes")"
                       R"( WHERE "THKDataID" = ? ORDER BY "ID")"),
        { thkDataId }, [&out](const QSqlQuery& q) {
            out << ThicknessNoteRow{ q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString(),
                q.value(3).toString() };
        });
    return out;
}
