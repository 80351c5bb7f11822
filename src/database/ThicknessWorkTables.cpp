/*
 * Turns a decoded thickness record into rows for two work tables and keeps those tables holding
 * one file's rows at a time. rowsOf builds one reading row per reading and one note row per set
 * note flag; show hands them to replace, which empties both tables and inserts the new rows inside
 * one transaction. readings and notes read the tables back for the report: readings by reading
 * number, a reading's notes by the engine-given ID.
 */
#include "database/ThicknessWorkTables.h"

#include "database/MeasurementDatabase.h"
#include "database/SqlStatement.h"
#include "database/SqlTransaction.h"

#include "data/ThicknessDisplay.h"
#include "data/ThicknessFile.h"

#include <QSqlQuery>

ThicknessWorkTables::ThicknessWorkTables(MeasurementDatabase& data)
    : m_data(data)
{
}

ThicknessWorkTables::Rows ThicknessWorkTables::rowsOf(const ThicknessRecord& t)
{
    Rows rows;
    // Bit j of a reading's noteFlags marks note j, and only the first noteCount bits are looked
    // at; each set bit gives a row lettered 'A' + j. For example, flags 0b101 with noteCount 3
    // give notes "A" and "C" for that reading. The id stays 0 because the insert does not write
    // the ID column.
    for (int i = 0; i < t.readings.size(); ++i) {
        for (int j = 0; j < t.noteCount; ++j) {
            if (t.readings[i].noteFlags & (1u << j))
                rows.notes << ThicknessNoteRow{ 0, i, QString(QChar(char16_t('A' + j))), t.notes[j] };
        }
        // The reading row's NotesA is written empty; the reading's notes go to the second table
        // instead.
        rows.readings << ThicknessReadingRow{ i, pointName(t, i), thicknessText(t.readings[i].value), QString() };
    }
    return rows;
}

bool ThicknessWorkTables::show(const ThicknessRecord& thickness, QString* error)
{
    const Rows rows = rowsOf(thickness);
    return replace(rows.readings, rows.notes, error);
}

bool ThicknessWorkTables::replace(
    const QList<ThicknessReadingRow>& readings, const QList<ThicknessNoteRow>& notes, QString* error)
{
    const QSqlDatabase db = m_data.connection();
    return runInTransaction(
        db,
        [&](SqlTransaction& tx) {
            // Both tables are emptied before any insert. A failed delete is passed to tx.fail with
            // the engine's outcome, and the loop still tries the second delete.
            for (const char* sql : { R"(DELETE FROM "tabFileTHK")", R"(DELETE FROM "tabFileTHKNotes")" }) {
                const SqlOutcome r = runStatement(db, QString::fromLatin1(sql));
                if (!r.ok)
                    tx.fail(r);
            }
            QString failure;
            // Because of the &&, the note inserts run only when every reading insert succeeded.
            // Both batches share one failure text, so it holds the reason from whichever batch
            // stopped.
            const bool written
                = runForEachItem(
                      db,
                      QStringLiteral(R"(INSERT INTO "tabFileTHK" ("THKDataID", "Position", "Thickness", "NotesA"))"
                                     R"( VALUES (?, ?, ?, ?))"),
                      readings.size(),
                      [&readings](QSqlQuery& q, qsizetype i) {
                          const ThicknessReadingRow& r = readings[i];
                          q.bindValue(0, r.readingNumber);
                          q.bindValue(1, r.position);
                          q.bindValue(2, r.thickness);
                          q.bindValue(3, r.noteA);
                      },
                      &failure)
                && runForEachItem(
                    db,
                    QStringLiteral(
                        R"(INSERT INTO "tabFileTHKNotes" ("THKDataID", "NotesN", "Notes") VALUES (?, ?, ?))"),
                    notes.size(),
                    [&notes](QSqlQuery& q, qsizetype i) {
                        const ThicknessNoteRow& r = notes[i];
                        q.bindValue(0, r.readingNumber);
                        q.bindValue(1, r.letter);
                        q.bindValue(2, r.text);
                    },
                    &failure);
            if (!written)
                tx.fail(failure);
        },
        error);
}

QList<ThicknessReadingRow> ThicknessWorkTables::readings() const
{
    QList<ThicknessReadingRow> out;
    forEachRow(m_data.connection(),
        QStringLiteral(R"(SELECT "THKDataID", "Position", "Thickness", "NotesA" FROM "tabFileTHK")"
                       R"( ORDER BY "THKDataID")"),
        {}, [&out](const QSqlQuery& q) {
            out << ThicknessReadingRow{ q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(),
                q.value(3).toString() };
        });
    return out;
}

QList<ThicknessNoteRow> ThicknessWorkTables::notes(int readingNumber) const
{
    QList<ThicknessNoteRow> out;
    // The notes are inserted in ascending j for each reading, so ordering by ID returns one
    // reading's notes in letter order, as rowsOf produced them.
    forEachRow(m_data.connection(),
        QStringLiteral(R"(SELECT "ID", "THKDataID", "NotesN", "Notes" FROM "tabFileTHKNotes")"
                       R"( WHERE "THKDataID" = ? ORDER BY "ID")"),
        { readingNumber }, [&out](const QSqlQuery& q) {
            out << ThicknessNoteRow{ q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString(),
                q.value(3).toString() };
        });
    return out;
}
