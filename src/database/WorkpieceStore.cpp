#include "database/WorkpieceStore.h"

#include "config/Interaction.h"
#include "config/Language.h"
#include "database/DatabaseMessages.h"
#include "database/DatabaseSchema.h"
#include "database/MeasurementDatabase.h"
#include "database/SqlStatement.h"
#include "database/SqlTransaction.h"

#include <QLocale>
#include <QSqlQuery>

namespace {

const char* const ColumnNames[WorkpieceField::Count]
    = { "PartID", "PartName", "Material", "Heat", "Face", "FUnit", "WUnit", "SUnit", "Diameter", "Height", "Thickness",
          "Rongji", "TCTime", "DXTime", "FFCuoshi", "JCBuwei", "JCFangfa", "LSQingkuang" };

// Message numbers (MessageGroup[n]) of the field captions, by field in table
// order: workpiece number, name, material, heat treatment, surface roughness,
// responsible unit, client, then operating company .. history (180..190).
const int CaptionMessages[WorkpieceField::Count]
    = { 170, 178, 138, 139, 140, 135, 136, 180, 181, 182, 183, 184, 185, 186, 187, 188, 189, 190 };

// The records are inserted by position: the eighteen columns in table order.
const char* const InsertRecord
    = R"(INSERT INTO "tabPartInfo" VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?))";

WorkpieceRecord recordFrom(const QSqlQuery& q)
{
    WorkpieceRecord r;
    for (int f = 0; f < WorkpieceField::Count; ++f)
        r[f] = q.value(f).toString();
    return r;
}

QString selectColumns()
{
    QStringList cols;
    for (const char* c : ColumnNames)
        cols << QLatin1Char('"') + QString::fromLatin1(c) + QLatin1Char('"');
    return QStringLiteral("SELECT ") + cols.join(QStringLiteral(", ")) + QStringLiteral(R"( FROM "tabPartInfo")");
}

} // namespace

QString workpieceColumnName(int field)
{
    return field >= 0 && field < WorkpieceField::Count ? QString::fromLatin1(ColumnNames[field]) : QString();
}

int workpieceCaptionMessage(int field)
{
    return field >= 0 && field < WorkpieceField::Count ? CaptionMessages[field] : -1;
}

QString workpieceDisplayText(int field, const QString& stored)
{
    if (field != WorkpieceField::Diameter && field != WorkpieceField::Height)
        return stored;
    bool ok = false;
    const double v = QLocale::c().toDouble(stored.trimmed(), &ok);
    return ok ? QString::number(v, 'g', 15) : stored;
}

WorkpieceStore::WorkpieceStore(MeasurementDatabase& data, Interaction& ui)
    : m_data(data)
    , m_ui(ui)
{
}

QList<WorkpieceRecord> WorkpieceStore::list() const
{
    QList<WorkpieceRecord> out;
    forEachRow(m_data.connection(), selectColumns() + QStringLiteral(R"( ORDER BY "PartID")"), {},
        [&out](const QSqlQuery& q) { out << recordFrom(q); });
    return out;
}

QStringList WorkpieceStore::partIds() const
{
    QStringList out;
    forEachRow(m_data.connection(), QStringLiteral(R"(SELECT "PartID" FROM "tabPartInfo" ORDER BY "PartID")"), {},
        [&out](const QSqlQuery& q) { out << q.value(0).toString(); });
    return out;
}

std::optional<WorkpieceRecord> WorkpieceStore::find(const QString& partId) const
{
    std::optional<WorkpieceRecord> found;
    forEachRow(m_data.connection(), selectColumns() + QStringLiteral(R"( WHERE "PartID" = ?)"), { partId },
        [&found](const QSqlQuery& q) {
            if (!found)
                found = recordFrom(q);
        });
    return found;
}

bool WorkpieceStore::save(WorkpieceEditMode mode, const WorkpieceRecord& typed)
{
    WorkpieceRecord record;
    for (int f = 0; f < WorkpieceField::Count; ++f)
        record[f] = typedText(typed[f], f == WorkpieceField::History);
    for (int f : { WorkpieceField::Number, WorkpieceField::Name, WorkpieceField::Diameter, WorkpieceField::Height }) {
        if (record[f].isEmpty()) {
            m_ui.showMessage(Msg::WorkpieceFieldsRequired, Msg::InformationCaption, MessageIcon::Information);
            return false;
        }
    }
    for (int f = 0; f < WorkpieceField::History; ++f) {
        if (storedTextLength(record[f]) > WorkpieceTextLimit) {
            m_ui.showMessage(UserText::program("TextTooLong")
                                 .arg(UserText::numbered(workpieceCaptionMessage(f)))
                                 .arg(WorkpieceTextLimit),
                Msg::InformationCaption, MessageIcon::Information);
            return false;
        }
    }
    if (mode == WorkpieceEditMode::Add && find(record[WorkpieceField::Number])) {
        m_ui.showMessage(Msg::WorkpieceNumberExists, Msg::InformationCaption, MessageIcon::Information);
        return false;
    }

    const QSqlDatabase db = m_data.connection();
    QString error;
    const bool stored = runInTransaction(
        db,
        [&](SqlTransaction& tx) {
            if (mode == WorkpieceEditMode::Change) {
                const SqlOutcome d = runStatement(db, QStringLiteral(R"(DELETE FROM "tabPartInfo" WHERE "PartID" = ?)"),
                    { record[WorkpieceField::Number] });
                if (!d.ok)
                    tx.fail(d.error);
            }
            QVariantList values;
            for (const QString& v : record.fields)
                values << v;
            const SqlOutcome r = runStatement(db, QString::fromLatin1(InsertRecord), values);
            if (!r.ok)
                tx.fail(r.error);
        },
        &error);
    if (!stored)
        m_ui.showError(error);
    return stored;
}

bool WorkpieceStore::remove(const QString& partId)
{
    if (partId.isEmpty()) {
        m_ui.showMessage(Msg::NothingToDelete, Msg::DeleteCaption, MessageIcon::Information);
        return false;
    }
    if (!m_ui.askYesNo(Msg::DeleteWorkpieceQuestion, Msg::ConfirmDeletionCaption))
        return false;
    const QSqlDatabase db = m_data.connection();
    QString error;
    const bool removed = runInTransaction(
        db,
        [&](SqlTransaction& tx) {
            // Values first, then groups, zones and the record itself: the order in
            // which nothing is ever left pointing at a missing workpiece.
            for (const char* table : { "tabZDHDValue", "tabZDHDData", "tabPartFilter", "tabPartInfo" }) {
                const SqlOutcome r = runStatement(
                    db, QStringLiteral(R"(DELETE FROM "%1" WHERE "PartID" = ?)").arg(QLatin1String(table)), { partId });
                if (!r.ok)
                    tx.fail(r.error);
            }
        },
        &error);
    if (!removed)
        m_ui.showError(error);
    return removed;
}
