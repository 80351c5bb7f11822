// The main window shows what the data library decoded: pages by kind, texts
// on the named controls, the chart and the instrument screen. With
// TAVRINE_SHOTS set to a folder, each demonstration file's window is saved
// there as a PNG for a person to look at.
#include "app/CachePositionBar.h"
#include "app/DataPages.h"
#include "app/MainWindow.h"
#include "app/ScreenPanel.h"
#include "config/Language.h"
#include "config/ModelRegistry.h"
#include "config/ProgramDir.h"
#include "config/ui/Panel.h"
#include "data/DemoSet.h"
#include "data/ParameterSet.h"
#include "data/ThicknessFile.h"

#include <QAction>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPlainTextEdit>
#include <QProcess>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

class TestFileView : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

    static DemoFile DemoNamed(const QString& name)
    {
        for (const DemoFile& f : demonstrationSet())
            if (f.name == name)
                return f;
        return {};
    }

    void load(MainWindow& w, const DemoFile& f)
    {
        selectModelForIdentifier(currentModel(), f.instrumentId);
        w.state().file.assign(f.bytes);
        w.state().file.fileName = f.name;
        w.state().file.description = f.explain;
        QVERIFY(w.decodeAndShow(f.name));
    }

    void maybeSaveShot(MainWindow& w, const QString& name)
    {
        const QString dir = QString::fromLocal8Bit(qgetenv("TAVRINE_SHOTS"));
        if (!dir.isEmpty())
            w.grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
    }

private Q_SLOTS:
    void initTestCase()
    {
        setProgramDir(m_dir.path());
        const QString lang = qEnvironmentVariable("TAVRINE_SHOT_LANG", QStringLiteral("eng"));
        QFile::copy(
            qEnvironmentVariable("TAVRINE_SOURCE_DIR") + QStringLiteral("/resources/") + lang + QStringLiteral(".lgg"),
            programDir() + lang + QStringLiteral(".lgg"));
        QFile f(programDir() + QStringLiteral("Tavrine.ini"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[SOFT_LANGUAGE]\nsoftLanguage=self\n[SYS_LANGUAGE]\nsysLanguage=" + lang.toLatin1() + "\n");
    }

    void pagesAndPanelsFollowTheKind()
    {
        MainWindow w;
        w.show();
        const QList<DemoFile> demo = demonstrationSet();
        QVERIFY(!demo.isEmpty());
        for (const DemoFile& f : demo) {
            load(w, f);
            if (f.name.endsWith(QLatin1String("ATH"))) {
                // A crawler run shows its own page alone, and the empty screen.
                QCOMPARE(w.pages().currentIndex(), int(PageAutoThickness));
                for (int i = 1; i < 7; ++i)
                    QVERIFY(!w.pages().isTabVisible(i));
                QVERIFY(!w.pages().autoThicknessValues[1]->text().isEmpty());
                QVERIFY(w.pages().autoThicknessValues[3]->text().endsWith(QLatin1String(" mm")));
                QCOMPARE(w.screenPanel().currentWidget(), w.screenPanel().screen);
                maybeSaveShot(w, QFileInfo(f.name).completeBaseName() + QStringLiteral("_ATH"));
                continue;
            }
            if (f.name.endsWith(QLatin1String("THK"))) {
                QCOMPARE(w.screenPanel().currentWidget(), w.screenPanel().chartPanel);
                QVERIFY(w.pages().isTabVisible(6));
                QVERIFY(!w.pages().thicknessSummary->text().isEmpty());
                maybeSaveShot(w, QFileInfo(f.name).completeBaseName() + QStringLiteral("_THK"));
                continue;
            }
            const bool wav = f.name.endsWith(QLatin1String("WAV"));
            QVERIFY(w.pages().isTabVisible(1));
            QVERIFY(w.pages().isTabVisible(2));
            QCOMPARE(w.pages().isTabVisible(3), wav);
            for (int i = 4; i < 8; ++i)
                QVERIFY(!w.pages().isTabVisible(i));
            QCOMPARE(w.screenPanel().currentWidget(), w.screenPanel().screen);
            QCOMPARE(w.pages().fileNamePanel->text(), f.name);
            QVERIFY(!w.pages().parameterValues[1]->text().isEmpty());
            QCOMPARE(w.pages().reportHeaderFields[12]->text(), currentModel().designation);
            QCOMPARE(w.state().screen.outputImage().size(), QSize(440, 400));
            QVERIFY(!w.screenPanel().screenImage->pixmap().isNull());
            // The waveform chart beside the screen picture, and back.
            w.screenPanel().toggle();
            QCOMPARE(w.screenPanel().currentWidget(), w.screenPanel().chartPanel);
            maybeSaveShot(w, QFileInfo(f.name).completeBaseName() + QStringLiteral("_chart"));
            w.screenPanel().toggle();
            QCOMPARE(w.screenPanel().currentWidget(), w.screenPanel().screen);
            if (wav) {
                QVERIFY(w.screenPanel().series[1]->isVisible());
                QCOMPARE(w.screenPanel().series[1]->count(), currentModel().tracePoints);
                QVERIFY(!w.pages().resultMemo->toPlainText().isEmpty());
            }
            maybeSaveShot(w, QFileInfo(f.name).completeBaseName() + QLatin1Char('_') + f.name.right(3));
        }
        // The full parameter grid over the page, and hidden again by its own popup item.
        w.pages().showAllParametersAction->trigger();
        QVERIFY(w.pages().allParameters->isVisible());
        QCOMPARE(w.pages().allParameters->item(0, 1)->text(), w.pages().parameterValues[1]->text());
        maybeSaveShot(w, QStringLiteral("allParameters"));
        w.pages().hideAllParametersAction->trigger();
        QVERIFY(!w.pages().allParameters->isVisible());
    }

    // The main window shows the whole A-scan picture at 1:1, the same pixels
    // as the picture the tool renders (and the report prints): the initial
    // pulse at the left edge, the end of the range and the top of the
    // amplitude included.
    void screenShowsTheWholePicture_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("small screen, doubled") << QStringLiteral("A60SMM01.WAV");
        QTest::newRow("large screen") << QStringLiteral("A60LMM01.WAV");
    }
    void screenShowsTheWholePicture()
    {
        QFETCH(QString, file);
        const DemoFile demo = DemoNamed(file);
        QVERIFY(!demo.bytes.isEmpty());
        const QString path = m_dir.filePath(file);
        {
            QFile out(path);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(demo.bytes);
        }
        const QString rendered = m_dir.filePath(file + QStringLiteral(".png"));
        QProcess tool;
        tool.start(qEnvironmentVariable("TAVRINE_BIN_DIR") + QStringLiteral("/tavrine-tool"),
            { QStringLiteral("render"), QStringLiteral("--id"), demo.instrumentId, path, QStringLiteral("-o"),
                rendered });
        QVERIFY(tool.waitForFinished(30000));
        QCOMPARE(tool.exitCode(), 0);
        const QImage expected = QImage(rendered).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(expected.size(), QSize(440, 400));

        MainWindow w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        load(w, demo);
        QLabel* label = w.screenPanel().screenImage;
        QVERIFY(label->isVisible());
        // What the label paints, the whole of it and nothing cut off.
        const QImage shown = label->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown.size(), QSize(440, 400));
        int differing = 0;
        for (int y = 0; y < 400; ++y)
            for (int x = 0; x < 440; ++x)
                differing += shown.pixel(x, y) != expected.pixel(x, y) ? 1 : 0;
        QCOMPARE(differing, 0);
        // Inside the panel, not under its frame or beyond it.
        const QRect inPanel(label->mapTo(w.screenPanel().screen, QPoint(0, 0)), label->size());
        QVERIFY(w.screenPanel().screen->rect().contains(inPanel));
    }

    // A thickness file: its pages, the bar chart in place of the screen, the
    // list read from the top with its summary above it.
    void thicknessFileOnItsPages()
    {
        MainWindow w;
        w.show();
        load(w, DemoNamed(QStringLiteral("A60SMM01.WAV")));
        const QImage waveformPicture = w.screenPanel().screenImage->pixmap().toImage();
        selectModel(currentModel(), QStringLiteral("QMX80"));
        ThicknessRecord t;
        t.words = { 1, 0, 0, 1, 1, 0, 1, 2, 0, 0 };
        t.readings = { { 10.5, 0 }, { 8.25, 1 }, { 12, 0 } };
        t.notes[0] = QStringLiteral("pitted");
        std::array<QString, HeaderTextSlots> header;
        w.state().file.assign(encodeThicknessFile(header, InstrumentSettings(), t, currentModel()));
        w.state().file.fileName = QStringLiteral("T1.THK");
        QVERIFY(w.decodeAndShow(QStringLiteral("T1.THK")));
        QVERIFY2(w.state().shown.ok, qPrintable(w.state().shown.refusal));
        for (int i = 1; i < 8; ++i)
            QCOMPARE(w.pages().isTabVisible(i), i != 3 && i != 7);
        QCOMPARE(w.pages().currentIndex(), 6);
        QCOMPARE(w.screenPanel().currentWidget(), w.screenPanel().chartPanel);
        QCOMPARE(w.screenPanel().thicknessBars->count(), 1);
        QCOMPARE(w.screenPanel().thicknessBars->barSets().first()->at(2), 8.25); // bar 2 at x = 2
        QVERIFY(w.pages().thicknessMemo->toPlainText().contains(QStringLiteral("A,B:\t\t8.25\t\tpitted")));
        QCOMPARE(w.pages().thicknessMemo->textCursor().position(), 0);
        QVERIFY(w.pages().thicknessSummary->text().contains(QStringLiteral("8.25 (A,B)")));
        QCOMPARE(w.pages().headerLines[20]->text(), QStringLiteral("A:pitted"));
        // Behind the chart, no picture is left from the waveform before.
        QVERIFY(w.screenPanel().screenImage->pixmap().toImage() != waveformPicture);
        maybeSaveShot(w, QStringLiteral("T1_THK"));

        // The next waveform takes the screen back and empties the list.
        load(w, demonstrationSet().first());
        QVERIFY(w.pages().thicknessMemo->toPlainText().isEmpty());
        QVERIFY(w.pages().thicknessSummary->text().isEmpty());
        QVERIFY(!w.pages().isTabVisible(6));
    }

    // A refused file is the cache's current record all the same: nothing of
    // the previous file may stay on display (Save would store a file the user
    // cannot see). The parameter page names it; the screen says why.
    void refusedFileClearsThePreviousOne()
    {
        MainWindow w;
        const DemoFile f = demonstrationSet().first();
        load(w, f);
        QVERIFY(!w.pages().parameterValues[1]->text().isEmpty());
        w.state().file.assign(f.bytes.left(100));
        w.state().file.fileName = QStringLiteral("SHORT.SET");
        w.state().file.description = QStringLiteral("cut short");
        QVERIFY(w.decodeAndShow(QStringLiteral("SHORT.SET")));
        QCOMPARE(w.pages().parameterValues[1]->text(), QString());
        QCOMPARE(w.pages().headerLines[1]->text(), QString());
        QCOMPARE(w.pages().fileNamePanel->text(), QStringLiteral("SHORT.SET"));
        QCOMPARE(w.pages().explainPanel->text(), QStringLiteral("cut short"));
        QCOMPARE(w.pages().probePanel->text(), QString());
        QVERIFY(w.pages().isTabVisible(1));
        for (int i = 2; i < 8; ++i)
            QVERIFY(!w.pages().isTabVisible(i));
        QVERIFY(!w.state().shown.ok);
        QCOMPARE(w.screenPanel().currentWidget(), w.screenPanel().screen);
        QVERIFY(w.screenPanel().screenImage->pixmap().isNull());
        // The reason in the program's language, on the screen and in the status bar.
        const QString reason = w.screenPanel().screenImage->text();
        QVERIFY2(reason.startsWith(QStringLiteral("SHORT.SET cannot be shown: it has 100 bytes")), qPrintable(reason));
        QCOMPARE(w.statusPanelText(1), reason);
        maybeSaveShot(w, QStringLiteral("refused"));

        // The next good file takes the screen back.
        load(w, f);
        QVERIFY(!w.screenPanel().screenImage->pixmap().isNull());
        QCOMPARE(w.pages().fileNamePanel->text(), f.name);
    }

    // In English every text and hint the window shows comes from the language
    // file: no Chinese character is left on a visible control, in a tooltip,
    // a menu, a tab or a chart series.
    void englishWindowHasNoChineseText()
    {
        if (LanguageName() != QLatin1String("eng"))
            QSKIP("the window is in another language");
        MainWindow w;
        w.show();
        load(w, DemoNamed(QStringLiteral("A60SMM01.WAV")));
        const auto chinese = [](const QString& text) {
            for (const QChar c : text)
                if (c.unicode() >= 0x3000 && c.unicode() < 0xA000)
                    return true;
            return false;
        };
        // The file's own texts (its header lines, description and probe name) are the user's.
        QStringList fileTexts = { QStringLiteral("pnlExplain"), QStringLiteral("pProbeID") };
        for (int n = 1; n <= 11; ++n)
            fileTexts << QStringLiteral("cxLTitle%1").arg(n);
        QStringList found;
        const auto check = [&](const QObject* o, const QString& what, const QString& text) {
            if (chinese(text) && !fileTexts.contains(o->objectName()))
                found << o->objectName() + QLatin1Char('.') + what + QStringLiteral(": ") + text;
        };
        for (const QWidget* c : w.findChildren<QWidget*>()) {
            if (c->isHidden() && !qobject_cast<const QToolButton*>(c))
                continue;
            check(c, QStringLiteral("hint"), c->toolTip());
            if (auto* l = qobject_cast<const QLabel*>(c))
                check(c, QStringLiteral("text"), l->text());
            if (auto* b = qobject_cast<const QAbstractButton*>(c))
                check(c, QStringLiteral("text"), b->text());
            if (auto* e = qobject_cast<const QPlainTextEdit*>(c))
                check(c, QStringLiteral("text"), e->toPlainText());
            if (auto* e = qobject_cast<const QLineEdit*>(c))
                check(c, QStringLiteral("text"), e->text());
            if (auto* t = qobject_cast<const QTabWidget*>(c))
                for (int i = 0; i < t->count(); ++i)
                    check(c, QStringLiteral("tab"), t->tabText(i));
        }
        for (const QAction* a : w.findChildren<QAction*>()) {
            check(a, QStringLiteral("text"), a->text());
            check(a, QStringLiteral("hint"), a->toolTip());
        }
        for (const QAbstractSeries* series : w.screenPanel().chart->series())
            check(series, QStringLiteral("title"), series->name());
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
        QCOMPARE(w.screenPanel().series[1]->name(), QStringLiteral("A-scan"));
    }
};

QTEST_MAIN(TestFileView)
#include "TestFileView.moc"
