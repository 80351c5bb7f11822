// A database file in a temporary directory, a MeasurementDatabase on it, a
// data cache and an interaction that records what the logic told the user.
#pragma once
#include "config/Interaction.h"
#include "database/DataCache.h"
#include "database/MeasurementDatabase.h"
#include "database/SqlStatement.h"

#include <QTemporaryDir>

struct DatabaseFixture {
    QTemporaryDir dir;
    SilentInteraction ui;
    MeasurementDatabase data;
    DataCache cache;

    static QDate day() { return QDate(2024, 5, 6); }

    bool open()
    {
        cache.setTodaySource(&DatabaseFixture::day);
        return dir.isValid() && data.open(path());
    }
    QString path() const { return dir.filePath(QStringLiteral("KX.mdb")); }

    // A file arriving from the instrument.
    void receive(const QString& name, const QByteArray& bytes = QByteArray("\x01\x00\x02", 3),
        const QString& explain = QString(), const QString& insId = QStringLiteral("U02012345678"))
    {
        cache.appendReceivedFile(bytes, name, explain, insId);
    }
    // Stores the current cache record, confirming the save dialog.
    SaveResult save()
    {
        return cache.saveCurrentRecord(data, [] { return true; });
    }
    // Receives and stores a file; returns its file number.
    int store(const QString& name, const QByteArray& bytes = QByteArray("\x01\x00\x02", 3),
        const QString& explain = QString())
    {
        receive(name, bytes, explain);
        save();
        return cache.current() ? cache.current()->fileId : 0;
    }

    int count(const QString& table, const QString& where = QString(), const QVariantList& values = {})
    {
        QString sql = QStringLiteral("SELECT count(*) FROM \"%1\"").arg(table);
        if (!where.isEmpty())
            sql += QStringLiteral(" WHERE ") + where;
        const SqlOutcome r = runStatement(data.connection(), sql, values);
        return r.ok && !r.rows.isEmpty() ? r.rows.first().value(0).toInt() : -1;
    }
    // An analysis row pair (one group, one value) for a stored file.
    void addAnalysis(int fileId, const QString& partId = QStringLiteral("P1"))
    {
        runStatement(data.connection(),
            QStringLiteral("INSERT INTO \"tabZDHDData\" (\"PartID\", \"FileID\", \"GroupNo\") VALUES (?, ?, 1)"),
            { partId, fileId });
        runStatement(data.connection(), QStringLiteral("INSERT INTO \"tabZDHDValue\" VALUES (?, NULL, ?, 0, 1, 2, 3)"),
            { partId, fileId });
    }
};
