// The parameter block: layout, flags, unit rules, and the texts of the parameter pages.
#include "TestSupport.h"

#include "config/TextCodec.h"
#include "data/ByteCursor.h"
#include "data/ParameterTexts.h"

#include <QtTest>

namespace {

// A parameter set with a value in every field, so a field read from the wrong offset shows.
InstrumentSettings everyFieldSet()
{
    InstrumentSettings p;
    // n gives each non-alias field its own value: integer fields get n, U16-coded reals 1000 + n
    // and other reals n + 0.25, so the third written field holds 3, 1003 or 3.25. Aliases are
    // skipped so they do not overwrite a field they share bytes with.
    int n = 1;
    for (const auto& f : parameterFields()) {
        if (f.alias)
            continue;
        if (f.readInt)
            f.writeInt(p, n);
        else if (f.coding == FieldCoding::U16)
            p.*f.realMember = 1000 + n;
        else
            p.*f.realMember = n + 0.25;
        ++n;
    }
    // The status words are cleared first, so after the loop below they hold only the flag bits it
    // sets.
    p.statusWord1 = p.statusWord2 = p.statusWord3 = 0;
    // (1 << width) - 1 sets every bit of a flag: a flag of width 2 gets 3.
    for (const auto& flag : parameterFlags())
        flag.write(p, (1 << flag.width) - 1);
    // Whatever the flag loop left in inchUnit, the set is put back to 0 here, keeping all lengths
    // in millimetres.
    p.inchUnit = 0;
    // The DGS offset occupies the last two words of the probe name area, so the name given below
    // must leave them free.
    p.dgsCurveOffset = 6.5;
    p.probeName = QStringLiteral("4P9x9K2"); // shorter than 13: the offset words stay outside the name
    p.probeAngle = 45;
    // Each element gets its own value, so a swapped or shifted element fails the array comparisons
    // in roundTrip.
    for (int i = 0; i < 14; ++i)
        p.adjustStates[i] = 100 + i;
    p.readings = { 1, 2, 3, 4 };
    // Negative halves such as -0.5 and -1.5 check that the encoding keeps both the sign and the
    // fraction.
    for (int i = 0; i < DacOffsetSlots; ++i)
        p.dacOffsets[i] = -i - 0.5;
    for (int i = 0; i < 11; ++i)
        p.fileBookkeeping[i] = 200 + i;
    // Every DAC point differs in all three members: slot 2 is { 20.01, 298, 40.2 }.
    for (int i = 0; i < DacPointSlots; ++i)
        p.dacPoints[i] = { 10.0 * i + 0.01, 300 - i, 40 + i * 0.1 };
    return p;
}

// Converts the set to display units first, as a decoded file would be shown, then returns every
// row of the parameter page. With namedMessage, a message text reads as M<n>.
QStringList AllRows(const InstrumentSettings& p, const InstrumentModel& model)
{
    FileHeader file;
    file.settings = toDisplayUnits(p);
    return showParameters(file, model, &namedMessage).allParameters;
}

} // namespace

class TestParameterSet : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Encodes the filled set, checks the block length, decodes it, compares every field, flag and
    // array, and finally expects the decoded set to encode back to identical bytes.
    void roundTrip()
    {
        const InstrumentSettings p = everyFieldSet();
        const QByteArray block = encodeParameterBlock(p);
        QCOMPARE(block.size(), ParameterBlockSize);
        const InstrumentSettings q = decodeParameterBlock(block);
        for (const auto& f : parameterFields()) {
            // Status words are skipped here because the flag loop below checks their content bit
            // by bit.
            if (f.alias || QByteArray(f.name).startsWith("StatusWord"))
                continue;
            if (f.readInt)
                QVERIFY2(f.readInt(q) == f.readInt(p), f.name);
            else
                QVERIFY2(q.*f.realMember == p.*f.realMember, f.name);
        }
        for (const auto& flag : parameterFlags())
            QVERIFY2(flag.read(q) == flag.read(p), flag.name);
        QCOMPARE(q.probeName, p.probeName);
        QCOMPARE(q.adjustStates, p.adjustStates);
        QCOMPARE(q.readings, p.readings);
        QCOMPARE(q.dacOffsets, p.dacOffsets);
        QCOMPARE(q.fileBookkeeping, p.fileBookkeeping);
        for (int i = 0; i < DacPointSlots; ++i) {
            QCOMPARE(q.dacPoints[i].position, p.dacPoints[i].position);
            QCOMPARE(q.dacPoints[i].height, p.dacPoints[i].height);
            QCOMPARE(q.dacPoints[i].gain, p.dacPoints[i].gain);
        }
        // everyFieldSet never assigns probeType directly, yet the decoded set must read AngleBeam.
        QCOMPARE(q.probeType, ProbeType::AngleBeam);
        // Fields sharing two bytes read the same value.
        QCOMPARE(q.amplitudeMode, q.repetitionRate);
        QCOMPARE(q.dacStandard, q.tcgStart);
        QCOMPARE(q.dacOffsetCount, q.tcgStart);
        // Re-encoding the decoded set must give the same block, which also covers the alias and
        // status fields skipped above.
        QCOMPARE(encodeParameterBlock(q), block);
    }

    // Each row gives the first six bytes of the block, which are the three 16-bit status words. It
    // names the one flag that must read the given value; every other flag must read 0.
    void flags_data()
    {
        QTest::addColumn<QByteArray>("statusWords");
        QTest::addColumn<QString>("flag");
        QTest::addColumn<int>("value");
        // The words are stored low byte first, so the bytes 00 80 make word 1 equal 0x8000, which
        // is bit 15.
        QTest::newRow("inch: bit 15 of word 1") << QByteArray::fromHex("008000000000") << "InchUnit" << 1;
        QTest::newRow("expand gate B") << QByteArray::fromHex("010000000000") << "ExpandGate" << 1;
        QTest::newRow("DGS on: bit 8") << QByteArray::fromHex("000100000000") << "DgsOn" << 1;
        // 0x30 in the low byte of word 3 sets bits 4 and 5, read as 3. In the next row 0x08 sets
        // only bit 3 and reads as 2, so gate A's alarm field starts at bit 2.
        QTest::newRow("gate B alarm 3") << QByteArray::fromHex("000000300000") << "GateBAlarm" << 3;
        QTest::newRow("gate A alarm 2") << QByteArray::fromHex("000000080000") << "GateAAlarm" << 2;
        QTest::newRow("leg marking 2") << QByteArray::fromHex("000000000200") << "LegMarking" << 2;
        QTest::newRow("probe direction") << QByteArray::fromHex("000000001000") << "ProbeDirection" << 1;
    }
    void flags()
    {
        QFETCH(QByteArray, statusWords);
        QFETCH(QString, flag);
        // The block is all zero except the status bytes, so any other flag reading nonzero points
        // to a wrong bit position or mask.
        QByteArray block(ParameterBlockSize, '\0');
        block.replace(0, statusWords.size(), statusWords);
        const InstrumentSettings p = decodeParameterBlock(block);
        for (const auto& f : parameterFlags()) {
            if (flag == QLatin1String(f.name))
                QTEST(f.read(p), "value");
            else
                QVERIFY2(f.read(p) == 0, f.name);
        }
    }

    // Bytes 00 80 switch every length to inches, the velocity to inches per microsecond.
    void inchUnits()
    {
        InstrumentSettings p = plainParameters();
        p.inchUnit = 1;
        // Lengths are given in millimetres: 254 shows as 10 in, 25.4 as 1.0 and 50.8 as 2.0.
        p.range = 254;
        // 5920 m/s is 5.92 mm/us, and dividing by 25.4 gives 0.23307 in/us. The comparison below
        // only holds if toDisplayUnits rounds this to four places, 0.2331.
        p.velocity = 5920;
        p.expandStart = 25.4;
        p.dacPoints[0].position = 50.8;
        p.materialAttenuation = 12.5;
        const QByteArray block = encodeParameterBlock(p);
        // The inch flag alone puts 00 80 at the start of the block, which is bit 15 of status word
        // 1.
        QCOMPARE(block.left(2), QByteArray::fromHex("0080"));
        const InstrumentSettings shown = toDisplayUnits(decodeParameterBlock(block));
        QCOMPARE(shown.range, 10.0);
        QCOMPARE(shown.velocity, 0.2331);
        // Positions stored in millimetres follow the chart into inches; attenuations stay per metre.
        QCOMPARE(shown.expandStart, 1.0);
        QCOMPARE(shown.dacPoints[0].position, 2.0);
        QCOMPARE(shown.materialAttenuation, 12.5);
        // Gain is not a length and comes through unchanged.
        QCOMPARE(shown.gain, p.gain);

        // AllRows gets the raw millimetre set and converts it itself, so rows 0 and 1 are range
        // and velocity in inch form.
        const QStringList rows = AllRows(p, smallModel());
        QCOMPARE(rows[0], QStringLiteral("10 in"));
        QCOMPARE(rows[1], QStringLiteral("0.2331 in/us"));
    }

    // The probe name editor keeps one character per word in the low byte.
    void probeName()
    {
        QByteArray block(ParameterBlockSize, '\0');
        const QByteArray words = QByteArray::fromHex("5400530034005000");
        // Four words at ProbeName, each with a character in its low byte and zero in the high
        // byte, must decode to a four-character name.
        block.replace(ParameterBlock::ProbeName, words.size(), words);
        QCOMPARE(decodeParameterBlock(block).probeName, QStringLiteral("TS4P"));

        // The DGS offset lies over the last two words; a full-length name ends where it begins.
        InstrumentSettings p;
        // Fourteen characters are more than fit, because the DGS offset takes the last two words
        // of the name area.
        p.probeName = QStringLiteral("ABCDEFGHIJKLMN");
        p.dgsCurveOffset = 6;
        const InstrumentSettings q = decodeParameterBlock(encodeParameterBlock(p));
        // The offset reads back as 6, so the long name did not overwrite it; only twelve
        // characters survive.
        QCOMPARE(q.dgsCurveOffset, 6.0);
        QCOMPARE(q.probeName, QStringLiteral("ABCDEFGHIJKL"));
    }

    // The block follows the header text, whose size is the model's.
    void blockOffsetFollowsModel()
    {
        InstrumentSettings p = plainParameters();
        p.range = 77;
        // Each model writes its header text before the block, so the same set gives files of
        // different lengths.
        const QByteArray large = SetFile(p, largeModel());
        // The two lengths differ by 1329 - 1020 = 309 bytes, which is the header text of 11 x 51 =
        // 561 bytes against 7 x 36 = 252.
        QCOMPARE(large.size(), 1329);
        QCOMPARE(SetFile(p, smallModel()).size(), 1020);
        CurrentRecords r;
        QVERIFY(decodeParameterSet(large, largeModel(), r, nullptr));
        QCOMPARE(r.header.settings.range, 77.0);
        // Decoded with the small model, the block is taken to start at byte 252. Range is then
        // read from byte 252 + 42 of the large file, which still lies in its header text, and so
        // it is not 77.
        QVERIFY(decodeParameterSet(large, smallModel(), r, nullptr));
        QCOMPARE(r.header.settings.range, ToDisplayUnit(ReadFixed(large, 252 + 42), false));
        QVERIFY(r.header.settings.range != 77.0);
    }

    void headerLines_data()
    {
        QTest::addColumn<QString>("designation");
        QTest::addColumn<int>("filled");
        // ZWT60 holds 11 header lines and QMX80 holds 7; lines beyond a model's count must come
        // out empty.
        QTest::newRow("11 lines") << "ZWT60" << 11;
        QTest::newRow("7 lines") << "QMX80" << 7;
    }
    void headerLines()
    {
        QFETCH(QString, designation);
        QFETCH(int, filled);
        const InstrumentModel model = ModelNamed(designation);
        const DecodedFile f = Dispatch(QStringLiteral("P1.SET"), SetFile(plainParameters(), model), model);
        QVERIFY(f.ok);
        for (int n = 1; n <= 11; ++n) {
            const QString text = f.display.headerLines[static_cast<size_t>(n - 1)];
            QCOMPARE(text, n <= filled ? QStringLiteral("%1 :line %1").arg(n) : QString());
        }
    }

    void headerTextIsGbk()
    {
        std::array<QString, HeaderTextSlots> lines;
        lines[0] = QStringLiteral("工件名称: 焊缝");
        const QByteArray bytes = encodeHeaderText(lines, smallModel());
        // The small model's header text is 7 x 36 = 252 bytes whatever the line content.
        QCOMPARE(bytes.size(), 252);
        // Two GBK characters take two bytes each, so the first four bytes must be the first two
        // characters in GBK.
        QCOMPARE(bytes.left(4), encodeLegacy(QStringLiteral("工件"), CodePage::Gbk));
        // The line comes back padded to its fixed width, hence the trim.
        QCOMPARE(decodeHeaderText(bytes, smallModel())[0].trimmed(), lines[0]);
    }

    void parameterPage()
    {
        InstrumentSettings p = plainParameters();
        p.probeAngle = 60;
        p.thickness = 20;
        p.probeDelay = 8.42;
        // Year 12 shows as 2012, and month and day carry no leading zero.
        p.year = 12;
        p.month = 3;
        p.day = 7;
        p.probeName = QStringLiteral("TS60");
        const InstrumentModel model = smallModel();
        const DecodedFile f = Dispatch(QStringLiteral("P1.SET"), SetFile(p, model), model);
        const FilePanels& file = f.display.file;
        QCOMPARE(file.date, QStringLiteral("2012-3-7"));
        QCOMPARE(file.fileName, QStringLiteral("P1.SET"));
        // "explain" is the description the Dispatch helper passes in.
        QCOMPARE(file.description, QStringLiteral("explain"));
        QCOMPARE(file.probeName, QStringLiteral("TS60"));
        const ParameterPage& page = f.display.parameters;
        QCOMPARE(page.range, QStringLiteral("100 mm"));
        QCOMPARE(page.velocity, QStringLiteral("5920 m/s"));
        QCOMPARE(page.probeType, QStringLiteral("M82"));
        QCOMPARE(page.probeAngle, QStringLiteral("60 DEC"));
        QCOMPARE(page.probeDelay, QStringLiteral("8.42 uS"));
        // The full row list has 81 entries.
        QCOMPARE(f.display.allParameters.size(), 81);
    }

    // A gate that is off leaves its three rows empty; its logic row still says "off".
    void gateOff()
    {
        InstrumentSettings p = plainParameters();
        p.gateALogic = GateLogic::Off;
        const QStringList rows = AllRows(p, smallModel());
        // Rows 18 to 20 are gate A's rows. Row 21 still shows gate B's start of 60 mm from
        // plainParameters, so the blanking stops at gate A.
        QCOMPARE(rows.mid(18, 3), QStringList({ "", "", "" }));
        QCOMPARE(rows[32], QStringLiteral("M83"));
        QCOMPARE(rows[21], QStringLiteral("60 mm"));
        QCOMPARE(rows[33], QStringLiteral("M111"));
    }

    // The probe angle in radians, rounded like the page's other values.
    void probeAngleInRadians_data()
    {
        QTest::addColumn<double>("degrees");
        QTest::addColumn<QString>("radians");
        // 60 degrees is 1.047198 rad, shown with four decimals as 1.0472. Zero shows as "0" with
        // no trailing zeros.
        QTest::newRow("60 degrees") << 60.0 << "1.0472";
        QTest::newRow("straight probe") << 0.0 << "0";
        QTest::newRow("45 degrees") << 45.0 << "0.7854";
    }
    void probeAngleInRadians()
    {
        QFETCH(double, degrees);
        InstrumentSettings p = plainParameters();
        p.probeAngle = degrees;
        const QStringList rows = AllRows(p, smallModel());
        // Row 43 holds the angle in radians.
        QTEST(rows[43], "radians");
    }

    void dacRowsOnlyWithDac()
    {
        InstrumentSettings p = plainParameters();
        p.transferLoss = 2;
        p.dacOffsets[1] = -18;
        FileHeader file;
        file.settings = p;
        DisplayContent off = showParameters(file, smallModel(), &namedMessage);
        for (const QString& text : { off.parameters.transferCorrection, off.parameters.rejectionLine,
                 off.parameters.sizingLine, off.parameters.assessmentLine })
            QCOMPARE(text, QString());
        // Rows 53 to 62 stay empty while the mode is not DAC, and row 52 names the mode with
        // message 83.
        for (int row = 53; row <= 62; ++row)
            QCOMPARE(off.allParameters[row], QString());
        QCOMPARE(off.allParameters[52], QStringLiteral("M83"));

        // Changing only the mode to Dac fills the lines. dacOffsets[1] of -18 appears both as the
        // assessment line and as row 60.
        file.settings.tcgDacMode = TcgDacMode::Dac;
        DisplayContent on = showParameters(file, smallModel(), &namedMessage);
        QCOMPARE(on.parameters.transferCorrection, QStringLiteral("2 dB"));
        QCOMPARE(on.parameters.assessmentLine, QStringLiteral("-18 dB"));
        QCOMPARE(on.allParameters[52], QStringLiteral("DAC"));
        QCOMPARE(on.allParameters[60], QStringLiteral("-18 dB"));
    }

    void filterBand_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("text");
        QTest::newRow("LOKA1120 band 1") << "LOKA1120" << 1 << "1.2-20MHz";
        QTest::newRow("LOKA1120 band 3") << "LOKA1120" << 3 << "0.5-1.7MHz";
        // An index beyond the model's bands, or beyond the whole table, shows as the bare number.
        QTest::newRow("LOKA1120 beyond its bands") << "LOKA1120" << 4 << "4";
        // A model other than LOKA1120 reads band 1 from a different table.
        QTest::newRow("other model") << "QMX80" << 1 << "0.5-5MHz";
        QTest::newRow("beyond the table") << "QMX80" << 6 << "6";
    }
    void filterBand()
    {
        QFETCH(QString, model);
        QFETCH(int, index);
        QTEST(filterBandText(index, ModelNamed(model)), "text");
    }

    void gainStep_data()
    {
        QTest::addColumn<int>("screenKind");
        QTest::addColumn<double>("index");
        QTest::addColumn<QString>("text");
        QTest::newRow("table entry") << 2 << 3.0 << "1.0 dB";
        // Index 6 is the user step (0.7 dB) for screen kind 6 but 12 dB for other kinds, whose
        // user step is index 7.
        QTest::newRow("kind 6 user step is 6") << 6 << 6.0 << "0.7 dB";
        QTest::newRow("other kinds: 6 is 12 dB") << 2 << 6.0 << "12.0 dB";
        QTest::newRow("other kinds user step is 7") << 2 << 7.0 << "0.7 dB";
        // A non-integer index names no step and shows as its number.
        QTest::newRow("a fraction names no step") << 2 << 2.5 << "2.5";
        QTest::newRow("beyond the table") << 2 << 13.0 << "13";
        QTest::newRow("negative") << 2 << -1.0 << "-1";
    }
    void gainStep()
    {
        QFETCH(int, screenKind);
        QFETCH(double, index);
        InstrumentSettings p;
        p.gainStepIndex = index;
        p.userGainStep = 0.7;
        QTEST(gainStepText(p, geometryOfScreenKind(screenKind)), "text");
    }

    // Enumerations a newer or damaged file puts beyond their tables show their number.
    void indexesOutsideTables()
    {
        InstrumentSettings p = plainParameters();
        p.txRxMode = TxRxMode(9);
        p.detection = Detection(65535);
        p.outputImpedance = 4;
        p.spikeEnergy = 3;
        p.alarmMode = AlarmMode(6);
        p.gateALogic = GateLogic(4);
        p.reflectorType = ReflectorType(3);
        // DGS is switched on so that its rows, among them the reflector type in row 70, are
        // filled.
        p.dgsOn = 1;
        const QStringList rows = AllRows(p, smallModel());
        // Each out-of-range value shows as its plain number in its own row: tx/rx mode in row 11,
        // detection in 10, impedance in 8, spike energy in 5, alarm in 41, gate A logic in 32 and
        // reflector in 70.
        QCOMPARE(rows[11], QStringLiteral("9"));
        QCOMPARE(rows[10], QStringLiteral("65535"));
        QCOMPARE(rows[8], QStringLiteral("4"));
        QCOMPARE(rows[5], QStringLiteral("3"));
        QCOMPARE(rows[41], QStringLiteral("6"));
        QCOMPARE(rows[32], QStringLiteral("4"));
        QCOMPARE(rows[70], QStringLiteral("3"));
    }

    void screenKind6Impedance()
    {
        InstrumentSettings p = plainParameters();
        p.outputImpedance = 3;
        // On LOKA1120, impedance 3 shows as message 102 and 0 as message 104; the small model
        // shows impedance 0 as 50 Ohm.
        QCOMPARE(AllRows(p, ModelNamed("LOKA1120"))[8], QStringLiteral("M102"));
        p.outputImpedance = 0;
        QCOMPARE(AllRows(p, ModelNamed("LOKA1120"))[8], QStringLiteral("M104"));
        QCOMPARE(AllRows(p, smallModel())[8], QStringLiteral("50 Ohm"));
    }

    void pulseAndDgsRows()
    {
        InstrumentSettings p = plainParameters();
        p.pulseMode = PulseMode::SquareWave;
        p.spikeVoltage = 400;
        p.spikeWidth = 100;
        QStringList rows = AllRows(p, smallModel());
        // With a square-wave pulse the spike-energy row 5 is empty, while rows 6 and 7 show
        // voltage and width.
        QCOMPARE(rows[5], QString());
        QCOMPARE(rows[6], QStringLiteral("400 V"));
        QCOMPARE(rows[7], QStringLiteral("100 nS"));
        // With DGS off, row 64 is empty and row 63 is message 83. Once DGS is on, row 64 shows the
        // 2 mm curve size, row 63 is message 84, and row 79 shows the backward direction as an
        // arrow.
        QCOMPARE(rows[64], QString());
        QCOMPARE(rows[63], QStringLiteral("M83"));
        p.dgsOn = 1;
        p.dgsCurveSize = 2;
        p.probeDirection = ProbeDirection::Backward;
        rows = AllRows(p, smallModel());
        QCOMPARE(rows[64], QStringLiteral("2 mm"));
        QCOMPARE(rows[63], QStringLiteral("M84"));
        QCOMPARE(rows[79], QStringLiteral("<-"));
    }
};

QTEST_GUILESS_MAIN(TestParameterSet)
#include "TestParameterSet.moc"
