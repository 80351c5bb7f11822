#include "database/FilterZoneStore.h"

#include "config/Interaction.h"
#include "config/Language.h"
#include "database/DatabaseMessages.h"
#include "database/DatabaseSchema.h"
#include "database/MeasurementDatabase.h"
#include "database/SqlStatement.h"
#include "database/SqlTransaction.h"

#include <QSqlQuery>

namespace {

QVariant numberValue(const std::optional<double>& v)
{
    return v ? QVariant(*v) : QVariant(QMetaType(QMetaType::Double));
}

std::optional<double> numberFrom(const QVariant& v)
{
    if (v.isNull())
        return std::nullopt;
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}

// The zone name as typed, or nothing when it does not fit its column (the
// user is told).
std::optional<QString> zoneName(const QString& typed, Interaction& ui)
{
    const QString name = typedText(typed);
    if (storedTextLength(name) <= ShortTextLimit)
        return name;
    ui.showMessage(UserText::program("TextTooLong").arg(DbMsg::FilterColumnTitles[2]).arg(ShortTextLimit),
        Msg::InformationCaption, MessageIcon::Information);
    return std::nullopt;
}

const char* const MaxIndex = R"(SELECT MAX("Index") FROM "tabPartFilter" WHERE "PartID" = ?)";

} // namespace

FilterZoneStore::FilterZoneStore(MeasurementDatabase& data, Interaction& ui)
    : m_data(data)
    , m_ui(ui)
{
}

QList<FilterZone> FilterZoneStore::zones(const QString& partId) const
{
    QList<FilterZone> out;
    forEachRow(m_data.connection(),
        QStringLiteral(R"(SELECT rowid, "PartID", "Index", "Code", "Thickness", "Width", "HighLimite",)"
                       R"( "LowLimite" FROM "tabPartFilter" WHERE "PartID" = ? ORDER BY "Index", rowid)"),
        { partId }, [&out](const QSqlQuery& q) {
            FilterZone z;
            z.rowId = q.value(0).toLongLong();
            z.partId = q.value(1).toString();
            z.index = q.value(2).toInt();
            z.name = q.value(3).toString();
            z.thickness = numberFrom(q.value(4));
            z.width = numberFrom(q.value(5));
            z.upperLimit = numberFrom(q.value(6));
            z.lowerLimit = numberFrom(q.value(7));
            out << z;
        });
    return out;
}

int FilterZoneStore::nextIndex(const QString& partId) const
{
    const SqlOutcome r = runStatement(m_data.connection(), QString::fromLatin1(MaxIndex), { partId });
    if (!r.ok || r.rows.isEmpty())
        return 1;
    return r.rows.first().value(0).toInt() + 1; // no zones: null, taken as 0
}

bool FilterZoneStore::insert(FilterZone& zone)
{
    const std::optional<QString> name = zoneName(zone.name, m_ui);
    if (!name)
        return false;
    const QSqlDatabase db = m_data.connection();
    int index = 0;
    qint64 rowId = 0;
    QString error;
    const bool stored = runInTransaction(
        db,
        [&](SqlTransaction& tx) {
            const SqlOutcome max = runStatement(db, QString::fromLatin1(MaxIndex), { zone.partId });
            if (!max.ok || max.rows.isEmpty()) {
                tx.fail(max.ok ? QStringLiteral("no result") : max.error);
                return;
            }
            index = max.rows.first().value(0).toInt() + 1; // no zones: null, taken as 0
            const SqlOutcome r = runStatement(db,
                QStringLiteral(R"(INSERT INTO "tabPartFilter" ("PartID", "Index", "Code", "Thickness", "Width",)"
                               R"( "HighLimite", "LowLimite") VALUES (?, ?, ?, ?, ?, ?, ?))"),
                { zone.partId, index, *name, numberValue(zone.thickness), numberValue(zone.width),
                    numberValue(zone.upperLimit), numberValue(zone.lowerLimit) });
            if (!r.ok)
                tx.fail(r.error);
            rowId = r.lastInsertId.toLongLong();
        },
        &error);
    if (!stored) {
        m_ui.showError(error);
        return false;
    }
    zone.index = index;
    zone.rowId = rowId;
    zone.name = *name;
    return true;
}

bool FilterZoneStore::update(const FilterZone& zone)
{
    const std::optional<QString> name = zoneName(zone.name, m_ui);
    if (!name)
        return false;
    const SqlOutcome r = runStatement(m_data.connection(),
        QStringLiteral(R"(UPDATE "tabPartFilter" SET "Code" = ?, "Thickness" = ?, "Width" = ?, "HighLimite" = ?,)"
                       R"( "LowLimite" = ? WHERE rowid = ?)"),
        { *name, numberValue(zone.thickness), numberValue(zone.width), numberValue(zone.upperLimit),
            numberValue(zone.lowerLimit), zone.rowId });
    if (!r.ok)
        m_ui.showError(r.error);
    return r.ok;
}

bool FilterZoneStore::remove(const FilterZone& zone)
{
    if (!m_ui.askYesNo(Msg::DeleteFilterQuestion, Msg::ConfirmDeletionCaption))
        return false;
    const SqlOutcome r = runStatement(
        m_data.connection(), QStringLiteral(R"(DELETE FROM "tabPartFilter" WHERE rowid = ?)"), { zone.rowId });
    if (!r.ok)
        m_ui.showError(r.error);
    return r.ok;
}
