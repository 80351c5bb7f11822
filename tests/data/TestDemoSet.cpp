// The demonstration files: each decodes under the model of its identifier,
// and decoding then encoding gives back the very same bytes.
#include "TestSupport.h"

#include "data/DemoSet.h"
#include "data/SideFile.h"
#include "data/ThicknessFile.h"

#include "data/AthFile.h"
#include "data/CurrentFile.h"

#include <QtTest>

class TestDemoSet : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyFileDecodes_data()
    {
        QTest::addColumn<int>("index");
        const QList<DemoFile> set = demonstrationSet();
        for (int i = 0; i < set.size(); ++i)
            QTest::newRow(qPrintable(set[i].name)) << i;
    }
    void everyFileDecodes()
    {
        QFETCH(int, index);
        const DemoFile demo = demonstrationSet()[index];
        QCOMPARE(demo.instrumentId.size(), 12);
        QCOMPARE(demo.name.size(), 12);
        InstrumentModel model;
        selectModelForIdentifier(model, demo.instrumentId);
        const FileKind kind = fileKindOfName(demo.name);
        if (kind == FileKind::Ath) {
            // A crawler run: every group whole, as many readings as the header counts.
            AthHeader header;
            QVERIFY(decodeAthHeader(demo.bytes, header));
            const AthGroupList list = readAthGroups(demo.bytes, header.groups);
            QVERIFY(!list.cut);
            QCOMPARE(list.groups.size(), header.groups);
            int total = 0;
            for (const AthGroup& g : list.groups)
                total += g.count;
            QCOMPARE(total, header.total);
            QVERIFY(demo.bytes.size() <= CurrentFile::Capacity);
            QVERIFY(dispatchFile(demo.name, demo.bytes, demo.name, demo.explain, model, &namedMessage).ok);
            return;
        }
        if (kind == FileKind::Thk)
            QVERIFY(demo.bytes.size() > thicknessFileSize(model, 0));
        else
            QCOMPARE(demo.bytes.size(), kind == FileKind::Set ? setFileSize(model) : wavFileSize(model));

        const DecodedFile f = dispatchFile(demo.name, demo.bytes, demo.name, demo.explain, model, &namedMessage);
        QVERIFY2(f.ok, qPrintable(f.refusal));
        const bool inch = demo.name.contains(QLatin1String("IN"));
        QCOMPARE(f.records.header.settings.inchUnit, quint8(inch));
        QVERIFY(f.display.parameters.range.endsWith(inch ? " in" : " mm"));
        QCOMPARE(f.display.file.description, demo.explain);
        if (f.records.header.settings.tcgDacMode != TcgDacMode::Off)
            QVERIFY(f.display.chart.seriesNo(10).visible);
        if (f.records.header.settings.dgsOn)
            QVERIFY(!f.display.chart.seriesNo(19).points.isEmpty());

        // Re-encoding the decoded records gives the file back byte for byte.
        QByteArray again;
        if (kind == FileKind::Set) {
            again = encodeSetFile(f.records.header.headerText, f.records.storedSettings, model);
        } else if (kind == FileKind::Thk) {
            again = encodeThicknessFile(
                f.records.header.headerText, f.records.storedSettings, f.records.thickness, model);
        } else {
            WaveformContent c;
            c.header = f.records.header.headerText;
            c.stored = f.records.storedSettings;
            c.trace = f.records.trace;
            c.results = f.records.results;
            again = encodeWavFile(c, model);
        }
        QCOMPARE(again, demo.bytes);
    }

    // Both geometries and both units are there, and the trace carries the echoes the pictures need.
    void coverage()
    {
        QSet<int> tracePoints;
        QSet<bool> units;
        for (const DemoFile& demo : demonstrationSet()) {
            InstrumentModel model;
            selectModelForIdentifier(model, demo.instrumentId);
            tracePoints << model.tracePoints;
            CurrentRecords r;
            if (fileKindOfName(demo.name) == FileKind::Wav && decodeWaveform(demo.bytes, model, r, nullptr)) {
                units << bool(r.header.settings.inchUnit);
                QCOMPARE(r.trace.first(), quint16(100 * model.pixelsPerPercent)); // initial pulse
                const int peak
                    = *std::max_element(r.trace.begin() + model.tracePoints / 4, r.trace.begin() + model.tracePoints);
                QVERIFY(peak > 20 * model.pixelsPerPercent);
            }
        }
        QCOMPARE(tracePoints, QSet<int>({ 220, 440 }));
        QCOMPARE(units, QSet<bool>({ false, true }));
    }

    // The instrument the simulator plays by default (small screen) holds a
    // thickness survey in each numbering, each with readings that carry notes.
    void thicknessSurveys()
    {
        QSet<int> numberings;
        for (const DemoFile& demo : demonstrationSet()) {
            if (fileKindOfName(demo.name) != FileKind::Thk || demo.instrumentId != QLatin1String("U02012080001"))
                continue;
            InstrumentModel model;
            selectModelForIdentifier(model, demo.instrumentId);
            CurrentRecords r;
            QVERIFY(decodeThicknessFile(demo.bytes, model, r, nullptr));
            numberings << r.thickness.numbering();
            QVERIFY(std::any_of(r.thickness.readings.cbegin(), r.thickness.readings.cend(),
                [](const ThicknessReading& reading) { return reading.noteFlags != 0; }));
        }
        QCOMPARE(numberings, QSet<int>({ 0, 1, 2 }));
    }

    void sideFile()
    {
        const QByteArray bytes = sideFileBytes(QStringLiteral("A60SMM01"), QStringLiteral("U02012080001"));
        QCOMPARE(bytes.size(), 21);
        QCOMPARE(bytes[0], '\x01');
        QCOMPARE(bytes.mid(1, 8), QByteArray("A60SMM01"));
        QCOMPARE(bytes.mid(9), QByteArray("U02012080001"));
        QCOMPARE(sideFileBytes(QStringLiteral("AB"), QStringLiteral("U1")).mid(1, 8), QByteArray("AB      "));
        QCOMPARE(sideFilePath(QStringLiteral("out/A60SMM01.WAV")), QStringLiteral("out/A60SMM01.LOG"));
    }

    // What the writer puts down the reader takes back, also with a line end
    // that a transfer added; bytes too short or without an identifier in its
    // place are no side file.
    void sideFileIdentifier_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("identifier");
        const QByteArray written = sideFileBytes(QStringLiteral("焊缝01"), QStringLiteral("U02012080001"));
        QTest::newRow("as written") << written << "U02012080001";
        QTest::newRow("a line end added") << written + "\r\n" << "U02012080001";
        QTest::newRow("one byte short") << written.left(20) << "";
        QTest::newRow("no identifier") << sideFileBytes(QStringLiteral("A"), QString()) << "";
    }
    void sideFileIdentifier()
    {
        QFETCH(QByteArray, bytes);
        QTEST(sideFileIdentifierIn(bytes), "identifier");
    }

    // Names in the side file are the instrument's 8 bytes of GBK: a Chinese
    // name keeps its characters (two bytes each), a label longer than the
    // name keeps its end, and a character that would not fit whole is left out.
    void sideFileNameInTheInstrumentsCodePage_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("Chinese name") << QStringLiteral("焊缝01")
                                      << QByteArray("\xBA\xB8\xB7\xEC"
                                                    "01  ");
        QTest::newRow("grouped label") << QStringLiteral("89---焊缝01  ")
                                       << QByteArray("\xBA\xB8\xB7\xEC"
                                                     "01  ");
        QTest::newRow("half a character does not fit")
            << QStringLiteral("1---焊缝焊缝焊") << QByteArray("\xB7\xEC\xBA\xB8\xB7\xEC\xBA\xB8");
        QTest::newRow("odd byte left") << QStringLiteral("X焊缝焊缝") << QByteArray("\xBA\xB8\xB7\xEC\xBA\xB8\xB7\xEC");
        QTest::newRow("odd byte left, ASCII before") << QStringLiteral("XY焊缝焊1")
                                                     << QByteArray("Y\xBA\xB8\xB7\xEC\xBA\xB8"
                                                                   "1");
    }
    void sideFileNameInTheInstrumentsCodePage()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        const QByteArray side = sideFileBytes(name, QStringLiteral("U02012080001"));
        QCOMPARE(side.size(), 21);
        QCOMPARE(side.mid(1, 8), bytes);
        QCOMPARE(side.mid(9), QByteArray("U02012080001"));
    }
};

QTEST_GUILESS_MAIN(TestDemoSet)
#include "TestDemoSet.moc"
