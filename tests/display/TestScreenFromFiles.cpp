// From instrument files to the screen picture: the demonstration files, made
// by the encoders, decoded as the main window decodes them and drawn.
#include "ScreenFixture.h"
#include "data/DemoSet.h"
#include "data/Dispatch.h"
#include "display/AScanScreen.h"

#include <QtTest>

namespace {
DemoFile DemoNamed(const QString& name)
{
    for (const DemoFile& f : DemonstrationSet()) {
        if (f.name == name)
            return f;
    }
    return {};
}

struct Shown {
    SOFT_INFO_STR model;
    DecodedFile decoded;
};

Shown Decode(const QString& name)
{
    const DemoFile f = DemoNamed(name);
    Shown s;
    SelectModelForIdentifier(s.model, f.instrumentId);
    s.decoded = DispatchFile(f.name, f.bytes, f.name, f.explain, s.model);
    return s;
}
} // namespace

class TestScreenFromFiles : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The same setting saved in millimetres and in inches gives the same
    // screen: an inch file is drawn from its stored millimetres.
    void inchAndMillimetreFilesAlike_data()
    {
        QTest::addColumn<QString>("millimetres");
        QTest::addColumn<QString>("inches");
        QTest::addColumn<QSize>("traceSize");
        QTest::newRow("small waveform") << "A60SMM01.WAV" << "A60SIN01.WAV" << QSize(220, 200);
        QTest::newRow("large waveform") << "A60LMM01.WAV" << "A60LIN01.WAV" << QSize(440, 400);
        QTest::newRow("small parameter set") << "A60SMM01.SET" << "A60SIN01.SET" << QSize(220, 200);
        QTest::newRow("large parameter set") << "A60LMM01.SET" << "A60LIN01.SET" << QSize(440, 400);
    }
    void inchAndMillimetreFilesAlike()
    {
        QFETCH(QString, millimetres);
        QFETCH(QString, inches);
        QFETCH(QSize, traceSize);
        const Shown mm = Decode(millimetres);
        const Shown in = Decode(inches);
        QVERIFY(mm.decoded.ok && in.decoded.ok);
        QVERIFY(mm.decoded.redrawScreen);
        QVERIFY(in.decoded.records.FileSet.Params.InchUnit);

        AScanScreen a;
        a.RedrawScreen(mm.model, mm.decoded.records);
        if (mm.decoded.drawTrace)
            a.DrawTrace(mm.model, mm.decoded.records);
        AScanScreen b;
        b.RedrawScreen(in.model, in.decoded.records);
        if (in.decoded.drawTrace)
            b.DrawTrace(in.model, in.decoded.records);
        QCOMPARE(a.ImgGrid().size(), traceSize);
        QCOMPARE(a.ImgOutPut().size(), QSize(440, 400));
        QCOMPARE(b.ImgOutPut(), a.ImgOutPut());
        // Both gates are on the picture, and so is the trace of a waveform.
        QVERIFY(CountOf(a.ImgGrid(), Palette(4)) > 0);
        QVERIFY(CountOf(a.ImgGrid(), Palette(2)) > 0);
        QCOMPARE(a.ImgScreen() != a.ImgGrid(), mm.decoded.drawTrace);
    }
};

QTEST_GUILESS_MAIN(TestScreenFromFiles)
#include "TestScreenFromFiles.moc"
