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

const char* const ColumnNames[PartField::Count]
    = { "PartID", "PartName", "Material", "Heat", "Face", "FUnit", "WUnit", "SUnit", "Diameter", "Height", "Thickness",
          "Rongji", "TCTime", "DXTime", "FFCuoshi", "JCBuwei", "JCFangfa", "LSQingkuang" };

// Message numbers (MessageGroup[n]) of the field captions, by field in table
// order: workpiece number, name, material, heat treatment, surface roughness,
// responsible unit, client, then operating company .. history (180..190).
const int CaptionMessages[PartField::Count]
    = { 170, 178, 138, 139, 140, 135, 136, 180, 181, 182, 183, 184, 185, 186, 187, 188, 189, 190 };

// The records are inserted by position: the eighteen columns in table order.
const char* const InsertRecord
    = R"(INSERT INTO "tabPartInfo" VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?))";

PartInfoRecord recordFrom(const QSqlQuery& q)
{
    PartInfoRecord r;
    for (int f = 0; f < PartField::Count; ++f)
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

QString PartInfoColumnName(int field)
{
    return field >= 0 && field < PartField::Count ? QString::fromLatin1(ColumnNames[field]) : QString();
}

int PartInfoCaptionMessage(int field)
{
    return field >= 0 && field < PartField::Count ? CaptionMessages[field] : -1;
}

QString PartInfoDisplayText(int field, const QString& stored)
{
    if (field != PartField::Diameter && field != PartField::Height)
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

QList<PartInfoRecord> WorkpieceStore::list() const
{
    QList<PartInfoRecord> out;
    ForEachRow(m_data.connection(), selectColumns() + QStringLiteral(R"( ORDER BY "PartID")"), {},
        [&out](const QSqlQuery& q) { out << recordFrom(q); });
    return out;
}

QStringList WorkpieceStore::partIds() const
{
    QStringList out;
    ForEachRow(m_data.connection(), QStringLiteral(R"(SELECT "PartID" FROM "tabPartInfo" ORDER BY "PartID")"), {},
        [&out](const QSqlQuery& q) { out << q.value(0).toString(); });
    return out;
}

std::optional<PartInfoRecord> WorkpieceStore::find(const QString& partId) const
{
    std::optional<PartInfoRecord> found;
    ForEachRow(m_data.connection(), selectColumns() + QStringLiteral(R"( WHERE "PartID" = ?)"), { partId },
        [&found](const QSqlQuery& q) {
            if (!found)
                found = recordFrom(q);
        });
    return found;
}

bool WorkpieceStore::save(PartEditMode mode, const PartInfoRecord& typed)
{
    PartInfoRecord record;
    for (int f = 0; f < PartField::Count; ++f)
        record[f] = TypedText(typed[f], f == PartField::LSQingkuang);
    for (int f : { PartField::PartID, PartField::PartName, PartField::Diameter, PartField::Height }) {
        if (record[f].isEmpty()) {
            m_ui.showMessage(Msg::WorkpieceFieldsRequired, Msg::InformationCaption, MessageIcon::Information);
            return false;
        }
    }
    for (int f = 0; f < PartField::LSQingkuang; ++f) {
        if (StoredTextLength(record[f]) > PartInfoTextLimit) {
            m_ui.showText(
                ProgramText("TextTooLong").arg(MessageTable(PartInfoCaptionMessage(f))).arg(PartInfoTextLimit),
                Msg::InformationCaption, MessageIcon::Information);
            return false;
        }
    }
    if (mode == PartEditMode::Add && find(record[PartField::PartID])) {
        m_ui.showMessage(Msg::WorkpieceNumberExists, Msg::InformationCaption, MessageIcon::Information);
        return false;
    }

    const QSqlDatabase db = m_data.connection();
    QString error;
    const bool stored = RunInTransaction(
        db,
        [&](SqlTransaction& tx) {
            if (mode == PartEditMode::Change) {
                const SqlOutcome d = RunStatement(db, QStringLiteral(R"(DELETE FROM "tabPartInfo" WHERE "PartID" = ?)"),
                    { record[PartField::PartID] });
                if (!d.ok)
                    tx.fail(d.error);
            }
            QVariantList values;
            for (const QString& v : record.fields)
                values << v;
            const SqlOutcome r = RunStatement(db, QString::fromLatin1(InsertRecord), values);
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
    if (!m_ui.askYesNo(MessageTable(Msg::DeleteWorkpieceQuestion), Msg::ConfirmDeletionCaption))
        return false;
    const QSqlDatabase db = m_data.connection();
    QString error;
    const bool removed = RunInTransaction(
        db,
        [&](SqlTransaction& tx) {
            // Values first, then groups, zones and the record itself: the order in
            // which nothing is ever left pointing at a missing workpiece.
            for (const char* table : { "tabZDHDValue", "tabZDHDData", "tabPartFilter", "tabPartInfo" }) {
                const SqlOutcome r = RunStatement(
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
