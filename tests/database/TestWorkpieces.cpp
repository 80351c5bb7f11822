// Workpiece records and their filter zones.
#include "DatabaseFixture.h"

#include "config/Language.h"
#include "database/AnalysisTables.h"
#include "database/DatabaseMessages.h"
#include "database/DatabaseSchema.h"
#include "database/FilterZoneStore.h"
#include "database/WorkpieceStore.h"

#include <QtTest>

using Ints = QList<int>;
using Msgs = QList<Msg>;
// StoreStatus is used as a QTest data column and fetched with QTEST, so it has to be registered as
// a metatype first.
Q_DECLARE_METATYPE(StoreStatus)

namespace {

// Fills the number, name, diameter and height, which the addRules rows show are required, plus an
// optional material and a two-line history, so that any one field can be emptied or overwritten
// per case.
WorkpieceRecord tank(const QString& id, const QString& name = QStringLiteral("储罐"))
{
    WorkpieceRecord r;
    r[WorkpieceField::Number] = id;
    r[WorkpieceField::Name] = name;
    r[WorkpieceField::Material] = QStringLiteral("Q235");
    r[WorkpieceField::Diameter] = QStringLiteral("12000");
    r[WorkpieceField::Height] = QStringLiteral("15000.50");
    r[WorkpieceField::History] = QStringLiteral("2019 年大修\n2022 年检测");
    return r;
}

} // namespace

// Each slot opens its own DatabaseFixture, so no case sees rows left by another, and every
// expectation about a store is checked against what is read back from the database.
class TestWorkpieces : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Without a configured test database the whole class is skipped rather than failed.
    void initTestCase() { SKIP_WITHOUT_TEST_DATABASE(); }

    // The last three rows test how the number is matched. A quote and Chinese characters must find
    // the existing row. A number that differs only in case counts as a different one. A percent
    // sign must not act as a pattern that would match "T-1".
    void addRules_data()
    {
        QTest::addColumn<int>("emptyField"); // -1: none
        QTest::addColumn<QString>("existing");
        QTest::addColumn<QString>("number");
        QTest::addColumn<StoreStatus>("status");
        QTest::addColumn<Msgs>("messages"); // what the user is told
        using S = StoreStatus;
        QTest::newRow("stored") << -1 << ""
                                << "T-1" << S::Done << Msgs{};
        QTest::newRow("number missing") << int(WorkpieceField::Number) << ""
                                        << "" << S::FieldsRequired << Msgs{ Msg::WorkpieceFieldsRequired };
        QTest::newRow("name missing") << int(WorkpieceField::Name) << ""
                                      << "T-1" << S::FieldsRequired << Msgs{ Msg::WorkpieceFieldsRequired };
        QTest::newRow("diameter missing") << int(WorkpieceField::Diameter) << ""
                                          << "T-1" << S::FieldsRequired << Msgs{ Msg::WorkpieceFieldsRequired };
        QTest::newRow("height missing") << int(WorkpieceField::Height) << ""
                                        << "T-1" << S::FieldsRequired << Msgs{ Msg::WorkpieceFieldsRequired };
        QTest::newRow("number exists") << -1 << "O'Brien 罐"
                                       << "O'Brien 罐" << S::NumberExists << Msgs{ Msg::WorkpieceNumberExists };
        QTest::newRow("number differs only in case") << -1 << "t-1"
                                                     << "T-1" << S::Done << Msgs{};
        QTest::newRow("number with percent is not a pattern") << -1 << "T-1"
                                                              << "T-%" << S::Done << Msgs{};
    }
    // An existing record is saved first under the name "first", so a refused add can also be shown
    // to leave that record untouched.
    void addRules()
    {
        QFETCH(int, emptyField);
        QFETCH(QString, existing);
        QFETCH(QString, number);
        QFETCH(Msgs, messages);
        DatabaseFixture f;
        QVERIFY(f.open());
        WorkpieceStore store(f.data);
        if (!existing.isEmpty())
            QVERIFY(store.save(WorkpieceEditMode::Add, tank(existing, QStringLiteral("first"))));
        WorkpieceRecord r = tank(number);
        // The column holds a WorkpieceField index, so the chosen field is emptied on the record
        // about to be added.
        if (emptyField >= 0)
            r[emptyField].clear();
        const StoreOutcome saved = store.save(WorkpieceEditMode::Add, r);
        QTEST(saved.status, "status");
        Msgs told;
        // refusalText gives an optional message; on success there is none, so told stays empty and
        // must equal the empty list.
        if (const auto m = refusalText(saved).message())
            told << *m;
        QCOMPARE(told, messages);
        // An existing record counts 1, and the new one counts 1 only when nothing was refused. For
        // "number exists" that is 1 + 0 = 1, for "stored" 0 + 1 = 1, and for "name missing" 0 + 0
        // = 0.
        const int expected = (existing.isEmpty() ? 0 : 1) + (messages.isEmpty() ? 1 : 0);
        QCOMPARE(store.list().size(), expected);
        if (messages.isEmpty())
            QCOMPARE(store.find(number)->fields, r.fields);
        else if (!existing.isEmpty())
            QCOMPARE(store.find(existing)->fields[WorkpieceField::Name], QStringLiteral("first"));
    }

    // Typed texts lose the control characters a paste can bring, and their
    // length is counted in characters, every one: the engine's own length()
    // stops at a NUL and would let a longer text in.
    void typedTexts_data()
    {
        // The NUL character, which the rows below place inside, before and after text to check
        // that it is removed and not counted.
        const QChar nul(0);
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored"); // empty: refused
        QTest::newRow("NUL inside a name")
            << int(WorkpieceField::Name) << QString(QStringLiteral("罐") + nul + "体") << "罐体";
        // The typed text is "a", NUL and 60 x, which is 62 characters. Removing the NUL still
        // leaves 61, over the limit. A length that stopped at the NUL would see 1 and let it in.
        QTest::newRow("NUL before a name too long")
            << int(WorkpieceField::Name) << QString(QStringLiteral("a") + nul + QString(60, 'x')) << "";
        QTest::newRow("escape and bell in a material") << int(WorkpieceField::Material)
                                                       << "Q\x1b"
                                                          "235\a"
                                                       << "Q235";
        // Together with the next row, these fix the limit at exactly 50 characters: 50 are stored
        // and 51 are refused.
        QTest::newRow("50 Chinese characters")
            << int(WorkpieceField::ResponsibleUnit) << QString(50, QChar(0x7F50)) << QString(50, QChar(0x7F50));
        QTest::newRow("51 Chinese characters")
            << int(WorkpieceField::ResponsibleUnit) << QString(51, QChar(0x7F50)) << "";
        const QString clef = QString::fromUcs4(U"\U0001D11E");
        // Each of these characters takes two UTF-16 units, so 50 of them are 100 QChar units. They
        // are still stored, which shows that characters are counted and not units.
        QTest::newRow("50 characters beyond 16 bits")
            << int(WorkpieceField::SurfaceRoughness) << clef.repeated(50) << clef.repeated(50);
        // Carriage return, line feed and tab survive in the history while the trailing NUL is
        // dropped.
        QTest::newRow("history keeps its line breaks")
            << int(WorkpieceField::History) << QString(QStringLiteral("a\r\n\tb") + nul) << "a\r\n\tb";
    }
    void typedTexts()
    {
        QFETCH(int, field);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        DatabaseFixture f;
        QVERIFY(f.open());
        WorkpieceStore store(f.data);
        WorkpieceRecord r = tank(QStringLiteral("T1"));
        r[field] = typed;
        const StoreOutcome saved = store.save(WorkpieceEditMode::Add, r);
        // An empty expected text marks a refused row, so saving must succeed exactly when
        // something is expected to be stored.
        QCOMPARE(saved.ok(), !stored.isEmpty());
        if (stored.isEmpty()) {
            QCOMPARE(saved.status, StoreStatus::TextTooLong);
            // The refusal text is the TextTooLong program text, with the field's caption as the
            // first argument and WorkpieceTextLimit as the second.
            QCOMPARE(refusalText(saved).toString(),
                programText("TextTooLong").arg(MessageTable(workpieceCaptionMessage(field))).arg(WorkpieceTextLimit));
            QVERIFY(store.list().isEmpty());
        } else {
            QCOMPARE(store.find(QStringLiteral("T1"))->fields[field], stored);
        }

        // A filter zone's name follows the same rules.
        FilterZone z;
        z.partId = QStringLiteral("T1");
        z.name = typed;
        // The zone check is skipped for the history row, whose expected text keeps line breaks.
        if (field == WorkpieceField::History)
            return;
        const StoreOutcome inserted = FilterZoneStore(f.data).insert(z);
        QCOMPARE(inserted.ok(), !stored.isEmpty());
        // The outcome is tested through its boolean conversion. A refused zone insert names the
        // filter code title and ShortTextLimit.
        if (!inserted)
            QCOMPARE(refusalText(inserted).toString(),
                programText("TextTooLong").arg(MessageTable(Msg::FilterCodeTitle)).arg(ShortTextLimit));
        const QList<FilterZone> zones = FilterZoneStore(f.data).zones(QStringLiteral("T1"));
        // The zone name follows the same stored-or-refused result as the workpiece field for every
        // remaining row.
        QCOMPARE(zones.size(), stored.isEmpty() ? 0 : 1);
        if (!stored.isEmpty())
            QCOMPARE(zones.first().name, stored);
    }

    // Required fields of nothing but control characters are empty.
    void requiredFieldOfControlCharactersIsEmpty()
    {
        DatabaseFixture f;
        QVERIFY(f.open());
        WorkpieceRecord r = tank(QStringLiteral("T1"));
        // Two NULs alone are stripped to nothing, so the status is FieldsRequired and not
        // TextTooLong.
        r[WorkpieceField::Name] = QString(2, QChar(0));
        QCOMPARE(WorkpieceStore(f.data).save(WorkpieceEditMode::Add, r).status, StoreStatus::FieldsRequired);
    }

    // Changing keeps the number and replaces every other field; the zones and
    // analysis rows that refer to the number stay.
    void changeReplacesTheRecordUnderItsNumber()
    {
        DatabaseFixture f;
        QVERIFY(f.open());
        WorkpieceStore store(f.data);
        FilterZoneStore zones(f.data);
        QVERIFY(store.save(WorkpieceEditMode::Add, tank(QStringLiteral("T1"))));
        FilterZone z;
        z.partId = QStringLiteral("T1");
        QVERIFY(zones.insert(z));
        WorkpieceRecord changed = tank(QStringLiteral("T1"), QStringLiteral("new name"));
        changed[WorkpieceField::Material].clear();
        QVERIFY(store.save(WorkpieceEditMode::Change, changed));
        QCOMPARE(store.list().size(), 1);
        QCOMPARE(store.find(QStringLiteral("T1"))->fields, changed.fields);
        // The zone inserted under T1 before the change is still listed afterwards.
        QCOMPARE(zones.zones(QStringLiteral("T1")).size(), 1);
    }

    // Two PCs on one shared database open the same workpiece. What the first
    // did to it before the second presses OK decides whether the second's
    // change is stored; either way the stored record is one user's whole
    // record, and a refused user is told why.
    void changeOfAWorkpieceAnotherUserTouched_data()
    {
        QTest::addColumn<QString>("firstUser"); // what the first did meanwhile
        QTest::addColumn<StoreStatus>("status");
        QTest::addColumn<QString>("told");       // the program text the second is shown
        QTest::addColumn<QString>("storedName"); // empty: no record
        using S = StoreStatus;
        QTest::newRow("nothing") << "nothing" << S::Done << ""
                                 << "储罐";
        QTest::newRow("changed it") << "change" << S::ChangedByAnother << "WorkpieceChangedByAnother"
                                    << "renamed by the first";
        QTest::newRow("deleted it") << "delete" << S::RemovedByAnother << "WorkpieceRemovedByAnother"
                                    << "";
    }
    void changeOfAWorkpieceAnotherUserTouched()
    {
        QFETCH(QString, firstUser);
        QFETCH(QString, told);
        QFETCH(QString, storedName);
        DatabaseFixture f;
        QVERIFY(f.open());
        // A second connection to the same database path plays the other PC, and a separate
        // WorkpieceStore is built on each connection.
        MeasurementDatabase otherPc;
        QVERIFY(otherPc.open(f.path()));
        WorkpieceStore first(otherPc);
        WorkpieceStore second(f.data);
        // A number containing a quote also checks that both users' statements bind it as a value.
        const QString number = QStringLiteral("T'1");
        QVERIFY(second.save(WorkpieceEditMode::Add, tank(number)));
        FilterZone z;
        z.partId = number;
        QVERIFY(FilterZoneStore(f.data).insert(z));

        // Both users read the record before either of them writes, so the second user's copy is
        // stale whenever the first one acts.
        const WorkpieceRecord readByFirst = *first.find(number);
        const WorkpieceRecord readBySecond = *second.find(number);
        if (firstUser == QLatin1String("change")) {
            WorkpieceRecord renamed = readByFirst;
            renamed[WorkpieceField::Name] = QStringLiteral("renamed by the first");
            // The first user passes the copy it read as the third argument, and it is stored
            // because nothing changed in between.
            QVERIFY(first.save(WorkpieceEditMode::Change, renamed, readByFirst));
        } else if (firstUser == QLatin1String("delete")) {
            QVERIFY(first.remove(number));
        }

        WorkpieceRecord typed = readBySecond;
        typed[WorkpieceField::Material] = QStringLiteral("16MnR");
        // The second user passes its own earlier read, which the store compares with the current
        // row to choose Done, ChangedByAnother or RemovedByAnother.
        const StoreOutcome saved = second.save(WorkpieceEditMode::Change, typed, readBySecond);
        QTEST(saved.status, "status");
        // programName names the program text shown. It is empty on Done, matching the empty "told"
        // of the "nothing" row.
        QCOMPARE(refusalText(saved).programName(), told);

        const std::optional<WorkpieceRecord> stored = second.find(number);
        QCOMPARE(stored.has_value(), !storedName.isEmpty());
        QCOMPARE(second.list().size(), storedName.isEmpty() ? 0 : 1);
        if (stored) {
            QCOMPARE((*stored)[WorkpieceField::Name], storedName);
            // A refused second user leaves the material the first user's record holds, which is
            // still the value both read, so neither record is a mix of the two users' fields.
            QCOMPARE((*stored)[WorkpieceField::Material],
                saved.ok() ? QStringLiteral("16MnR") : readBySecond[WorkpieceField::Material]);
            // The zones that refer to the number stay with it.
            QCOMPARE(FilterZoneStore(f.data).zones(number).size(), 1);
        }
    }

    // A change never moves a workpiece to another number: its zones and runs
    // refer to the number as stored.
    void changeKeepsTheNumberItWasReadUnder()
    {
        DatabaseFixture f;
        QVERIFY(f.open());
        WorkpieceStore store(f.data);
        QVERIFY(store.save(WorkpieceEditMode::Add, tank(QStringLiteral("T1"))));
        const WorkpieceRecord read = *store.find(QStringLiteral("T1"));
        WorkpieceRecord typed = tank(QStringLiteral("T2"), QStringLiteral("new name"));
        // The typed record carries T2, but the read copy is T1, so the change lands on T1 and no
        // T2 appears.
        QVERIFY(store.save(WorkpieceEditMode::Change, typed, read));
        QCOMPARE(store.partIds(), QStringList{ "T1" });
        QCOMPARE(store.find(QStringLiteral("T1"))->fields[WorkpieceField::Name], QStringLiteral("new name"));
    }

    // A change the engine refuses leaves the old record in place.
    void refusedChangeKeepsTheOldRecord()
    {
        DatabaseFixture f;
        QVERIFY(f.open());
        WorkpieceStore store(f.data);
        QVERIFY(store.save(WorkpieceEditMode::Add, tank(QStringLiteral("T1"))));
        // The engine refuses the new record after the old one was removed
        // (a check the table gets here: a trigger in the file, a constraint
        // on the server).
        const QString refuse = TestDatabase::onPostgreSql()
            ? QStringLiteral("ALTER TABLE \"tabPartInfo\" ADD CONSTRAINT refuse CHECK (\"Material\" <> 'refused')")
            : QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON \"tabPartInfo\""
                             " WHEN NEW.\"Material\" = 'refused' BEGIN SELECT RAISE(ABORT, 'refused'); END");
        // The refusing check is installed on the live table, so it applies to the insert half of
        // the change below.
        QVERIFY(runStatement(f.data.connection(), refuse).ok);
        WorkpieceRecord changed = tank(QStringLiteral("T1"));
        changed[WorkpieceField::Material] = QStringLiteral("refused");
        // The change fails inside the engine, and the engine's own text, which carries "refused",
        // is passed back in engineText.
        const StoreOutcome saved = store.save(WorkpieceEditMode::Change, changed);
        QCOMPARE(saved.status, StoreStatus::EngineFailed);
        QVERIFY(saved.engineText.contains(QStringLiteral("refused")));
        // The old record is read back whole, so the removal that came before the refused insert
        // was undone as well.
        QCOMPARE(store.find(QStringLiteral("T1"))->fields, tank(QStringLiteral("T1")).fields);
    }

    // Only the workpiece removed loses its rows; a number with a quote is a
    // value, not a piece of the statement.
    void deleteRemovesValuesGroupsZonesAndRecord()
    {
        DatabaseFixture f;
        QVERIFY(f.open());
        WorkpieceStore store(f.data);
        FilterZoneStore zones(f.data);
        for (const QString& id : { QStringLiteral("T'1"), QStringLiteral("T2") }) {
            QVERIFY(store.save(WorkpieceEditMode::Add, tank(id)));
            FilterZone z;
            z.partId = id;
            QVERIFY(zones.insert(z));
            // Adds an analysis under the same number, giving rows in the value and data tables
            // that the delete must clear.
            f.addAnalysis(7, id);
        }
        QVERIFY(store.remove(QStringLiteral("T'1")));
        for (const QString& table : { QStringLiteral("tabZDHDValue"), QStringLiteral("tabZDHDData"),
                 QStringLiteral("tabPartFilter"), QStringLiteral("tabPartInfo") }) {
            // The quote in T'1 is doubled in the literal, since count takes a raw condition. T2
            // keeps one row in each of the four tables.
            QCOMPARE(f.count(table, QStringLiteral("\"PartID\" = 'T''1'")), 0);
            QCOMPARE(f.count(table, QStringLiteral("\"PartID\" = 'T2'")), 1);
        }
        QCOMPARE(store.partIds(), QStringList{ "T2" });
    }

    // Zones are numbered from 1 within each workpiece, the next one after the largest.
    void zoneNumbering()
    {
        DatabaseFixture f;
        QVERIFY(f.open());
        FilterZoneStore zones(f.data);
        // With no zones yet, numbering starts at 1.
        QCOMPARE(zones.nextIndex(QStringLiteral("A")), 1);
        Ints numbers;
        for (const char* id : { "A", "A", "B", "A" }) {
            FilterZone z;
            z.partId = QString::fromLatin1(id);
            // The name records how many zones were inserted before. The fourth insert is named "区
            // 3" and becomes A's third zone, at position 2.
            z.name = QStringLiteral("区 %1").arg(numbers.size());
            z.thickness = 8.5;
            QVERIFY(zones.insert(z));
            // insert writes the index it chose back into z, which is how the numbers are collected
            // here.
            numbers << z.index;
        }
        // Numbering is per workpiece. A gets 1, 2, 3 while B starts again at 1.
        QCOMPARE(numbers, (Ints{ 1, 2, 1, 3 }));
        QList<FilterZone> a = zones.zones(QStringLiteral("A"));
        QCOMPARE(a.size(), 3);
        QCOMPARE(a.at(2).name, QStringLiteral("区 3"));
        QCOMPARE(a.at(2).thickness, std::optional<double>(8.5));
        // A width that was never set reads back as an empty optional, not as zero.
        QVERIFY(!a.at(2).width);
        QVERIFY(zones.remove(a.at(2)));
        // After zone 3 is removed, the largest index left is 2, so the next index is 3 again.
        QCOMPARE(zones.nextIndex(QStringLiteral("A")), 3);
        a[1].width = 1200;
        // The update is checked by reading A's second zone again and finding the new width of
        // 1200.
        QVERIFY(zones.update(a[1]));
        QCOMPARE(zones.zones(QStringLiteral("A")).at(1).width, std::optional<double>(1200));
    }

    // The detail grid shows diameter and height as numbers; text that is no
    // number is shown as typed instead of leaving the detail incomplete.
    void detailText_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("diameter trailing zero") << int(WorkpieceField::Diameter) << "1200.50"
                                                << "1200.5";
        QTest::newRow("height whole") << int(WorkpieceField::Height) << "15000"
                                      << "15000";
        QTest::newRow("height not a number") << int(WorkpieceField::Height) << "约 15 m"
                                             << "约 15 m";
        // Only diameter and height are reformatted. A material that looks like a number is shown
        // exactly as stored.
        QTest::newRow("material as stored") << int(WorkpieceField::Material) << "1200.50"
                                            << "1200.50";
    }
    // The display text comes from a free function on the field and its stored text, so no database
    // is opened for these rows.
    void detailText()
    {
        QFETCH(int, field);
        QFETCH(QString, stored);
        QTEST(workpieceDisplayText(field, stored), "shown");
    }
};

// Builds a main that runs the test class without a GUI application.
QTEST_GUILESS_MAIN(TestWorkpieces)
#include "TestWorkpieces.moc"
