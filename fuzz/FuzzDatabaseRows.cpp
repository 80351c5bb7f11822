// Rows read back from the measurement database: another program, an older
// one or a damaged disk may have written anything into the file, of any
// type and length, infinity and "nan" among the numbers. Every reader (the
// stored-file list and recall, the workpieces, the filter zones, the
// analysis and the thickness work tables) must take what is there without a
// crash or a read past a value, and the thickness map of every analysed run
// must paint from it.
#include "database/AnalysisTables.h"
#include "database/DataCache.h"
#include "database/DatabaseSchema.h"
#include "database/FilterZoneStore.h"
#include "database/MeasurementDatabase.h"
#include "database/SqlStatement.h"
#include "database/StoredFileBrowser.h"
#include "database/ThicknessWorkTables.h"
#include "database/WorkpieceStore.h"
#include "thickness/map/MapPainter.h"
#include "thickness/map/ResultLoader.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>

namespace {

// Takes values from the input one after another: a kind byte, then the
// value's bytes (a length byte and that many bytes for texts and blobs).
class ValueSource {
public:
    ValueSource(const uint8_t* data, size_t size)
        : m_data(data)
        , m_size(size)
    {
    }
    bool empty() const { return m_pos >= m_size; }
    QVariant next()
    {
        switch (byte() % 8) {
        case 0:
            return QVariant();
        case 1:
            return QVariant(static_cast<qint64>(word()));
        case 2:
            return QVariant(static_cast<double>(static_cast<qint64>(word())) / 7.0);
        case 3:
            return QVariant(QString::fromUtf8(chunk()));
        case 4:
            return QVariant(chunk());
        case 5:
            return QVariant(QString::fromLatin1(chunk()));
        case 6: {
            // Numbers at the edges of a double, which a byte count seldom reaches.
            constexpr double inf = std::numeric_limits<double>::infinity();
            constexpr double edges[]
                = { inf, -inf, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::max(),
                      std::numeric_limits<double>::lowest(), std::numeric_limits<double>::denorm_min(), -0.0, 1e-300 };
            return QVariant(edges[byte() % std::size(edges)]);
        }
        default: {
            // Texts that read as numbers no measurement has.
            static const char* const texts[] = { "inf", "-inf", "nan", "Infinity", "1e999", "-1e999", " 12 " };
            return QVariant(QString::fromLatin1(texts[byte() % std::size(texts)]));
        }
        }
    }

private:
    uint8_t byte() { return m_pos < m_size ? m_data[m_pos++] : 0; }
    quint64 word()
    {
        quint64 v = 0;
        for (int i = 0; i < 8; ++i)
            v = (v << 8) | byte();
        return v;
    }
    QByteArray chunk()
    {
        const size_t wanted = byte();
        const size_t n = std::min<size_t>(wanted, m_size - m_pos);
        QByteArray b(reinterpret_cast<const char*>(m_data + m_pos), static_cast<qsizetype>(n));
        m_pos += n;
        return b;
    }
    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
};

struct Database {
    QTemporaryDir dir;
    MeasurementDatabase data;
    DataCache cache;
    Database()
    {
        data.open(dir.filePath(QStringLiteral("KX.mdb")));
        // Values of any type and length, as another program could store them.
        data.runSql(QStringLiteral("PRAGMA ignore_check_constraints = ON"), RunMode::Execute);
        data.runSql(QStringLiteral("PRAGMA synchronous = OFF"), RunMode::Execute);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_database_rows";
    static char* argv[] = { name, nullptr };
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(argc, argv); // the map's texts need fonts
    static Database db;

    ValueSource values(data, size);
    for (const QString& table : databaseTableNames()) {
        db.data.runSql(QStringLiteral("DELETE FROM \"%1\"").arg(table), RunMode::Execute);
        const int columns = static_cast<int>(databaseColumnNames(table).size());
        for (int row = 0; row < 2 && !values.empty(); ++row) {
            QVariantList rowValues;
            QStringList places;
            for (int c = 0; c < columns; ++c) {
                rowValues << values.next();
                places << QStringLiteral("?");
            }
            db.data.runSql(QStringLiteral("INSERT INTO \"%1\" VALUES (%2)").arg(table, places.join(QLatin1Char(','))),
                RunMode::Execute, rowValues);
        }
    }

    StoredFileBrowser browser(db.data, db.cache);
    browser.open();
    for (int sort = 0; sort < SortItemCount; ++sort)
        browser.setSort(sort);
    // Every column either way, each read from its first page.
    for (int column = 0; column < StoredFileColumnCount; ++column) {
        browser.setSortColumn(static_cast<StoredFileColumn>(column), column % 2 == 1);
        browser.row(0);
    }
    browser.setSortColumn(StoredFileColumn::FileNumber, false);
    const QList<StoredFileRow> rows = browser.allRows();
    for (int r = 0; r < rows.size(); ++r) {
        browser.open();
        if (browser.recall(r) == RecallStatus::Recalled)
            db.cache.currentRecordToShow();
        if (const CachedFile* recalled = db.cache.current())
            db.data.isStored(*recalled);
    }
    db.cache.empty();

    WorkpieceStore parts(db.data);
    FilterZoneStore zones(db.data);
    for (const WorkpieceRecord& part : parts.list()) {
        for (int f = 0; f < WorkpieceField::Count; ++f)
            (void)workpieceDisplayText(f, part[f]).size();
        parts.find(part[WorkpieceField::Number]);
        zones.zones(part[WorkpieceField::Number]);
        zones.nextIndex(part[WorkpieceField::Number]);
    }
    AnalysisTables analysis(db.data);
    ThicknessWorkTables thickness(db.data);
    for (const StoredFileRow& row : rows) {
        analysis.groups(row.fileId);
        analysis.values(row.fileId);
        (void)analysis.explain(row.fileId).size();
        thickness.notes(row.fileId);
    }
    thickness.readings();

    // Every analysed run as the result window, its overview and the tool
    // paint it, with the zones laid either way.
    const SqlOutcome runs
        = runStatement(db.data.connection(), QStringLiteral(R"(SELECT DISTINCT "FileID" FROM "tabZDHDValue")"));
    static QImage canvas(320, 240, QImage::Format_RGB32);
    for (const QSqlRecord& run : runs.rows) {
        for (const FilterAxis axis : { FilterAxis::X, FilterAxis::Y }) {
            const ThicknessResult result = loadThicknessResult(db.data, run.value(0).toInt(), axis);
            // The trajectory chart in colours by thickness, the style that
            // reads the most of the run (scale, thinnest value, labels), and
            // the overview.
            for (const bool overview : { false, true }) {
                MapStyle style;
                style.colourMap = !overview;
                style.overview = overview;
                style.showValues = true;
                QPainter p(&canvas);
                MapPainter(result.map, {}, style).paint(p, QRectF(canvas.rect()), result.map.fullView);
            }
        }
    }
    return 0;
}
