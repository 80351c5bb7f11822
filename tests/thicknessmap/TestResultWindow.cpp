// The result window of a crawler run, driven as a user drives it. With
// TAVRINE_SHOTS set to a folder, the window in defects mode and the grid
// scrolled to its end are saved there as PNGs for a person to look at.
#include "config/Interaction.h"
#include "config/Language.h"
#include "config/ProgramDir.h"
#include "thickness/ui/ResultGridModel.h"
#include "thickness/ui/ThicknessChartView.h"
#include "thickness/ui/ThicknessResultWindow.h"

#include <QApplication>
#include <QBrush>
#include <QFileDialog>
#include <QHeaderView>
#include <QListWidget>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

namespace {

// 13 values along one pass; values 4 and 11 lie outside their limits.
ThicknessResult thirteenValues()
{
    ThicknessResult r;
    r.partId = QStringLiteral("T-01");
    r.fileId = 7;
    r.hasValues = r.hasGroups = true;
    for (int i = 0; i < 13; ++i)
        r.map.points << MapPoint{ 10.0 * (i % 5), 20.0 * (i / 5), 10 + i * 0.1, i == 4 || i == 11 };
    r.map.defectCount = 2;
    r.map.extent = extentOf(r.map.points);
    r.map.scaleLow = 8;
    r.map.scaleHigh = 12;
    r.circumference = 314;
    r.height = 100;
    r.map.fullView = fullViewOf(r.map.extent, r.circumference, r.height, true);
    r.distinctX = DistinctX(r.map);
    return r;
}

const QColor SampleBlue(0, 0, 255);
const QColor DefectRed(255, 0, 0);

bool holdsColour(const QImage& image, const QColor& colour)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour)
                return true;
    return false;
}

void maybeSaveShot(QWidget& w, const QString& name)
{
    const QString dir = qEnvironmentVariable("TAVRINE_SHOTS");
    if (!dir.isEmpty())
        w.grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

} // namespace

class TestResultWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        setProgramDir(m_dir.path());
    }

    void gridSixToARow()
    {
        SilentInteraction ui;
        ThicknessResultWindow w(thirteenValues(), ui);
        const ResultGridModel& g = w.grid();
        auto text = [&g](int r, int c) { return g.data(g.index(r, c)).toString(); };
        auto colour = [&g](int r, int c) { return g.data(g.index(r, c), Qt::BackgroundRole).value<QBrush>().color(); };
        QCOMPARE(g.rowCount(), 3);
        QCOMPARE(g.headerData(3, Qt::Horizontal).toString(), QStringLiteral("厚度值"));
        QCOMPARE(g.headerData(17, Qt::Horizontal).toString(), QStringLiteral("Y坐标"));
        QCOMPARE(text(2, 0), QStringLiteral("11.2"));
        QCOMPARE(text(2, 3), QString());
        // The thickness cell of a defect is red, of a good value sky blue.
        QCOMPARE(colour(0, 12), QColor(255, 0, 0));
        QCOMPARE(colour(0, 0), QColor(166, 202, 240));

        w.setDefectsOnly(true);
        QCOMPARE(g.rowCount(), 1); // both defects packed in one row
        QCOMPARE(text(0, 0), QStringLiteral("10.4"));
        QCOMPARE(text(0, 3), QStringLiteral("11.1"));
        QVERIFY(ui.texts.isEmpty());
    }

    // The headings are the grid's header: scrolled to the last values, they
    // are still in sight.
    void gridHeadingsStayInSight()
    {
        SilentInteraction ui;
        ThicknessResult many = thirteenValues();
        for (int i = 0; i < 600; ++i)
            many.map.points << MapPoint{ 5.0 * i, 1, 10, false };
        ThicknessResultWindow w(many, ui);
        w.resize(900, 700);
        w.show();
        auto* pages = w.findChild<QTabWidget*>(QStringLiteral("PageControl1"));
        auto* grid = w.findChild<QTableView*>();
        QVERIFY(pages && grid);
        pages->setCurrentWidget(grid);
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        grid->scrollToBottom();
        QVERIFY(grid->verticalScrollBar()->value() > 0);
        QHeaderView* header = grid->horizontalHeader();
        QVERIFY(header->isVisible());
        QCOMPARE(header->mapTo(grid, QPoint(0, 0)).y(), grid->frameWidth());
        QCOMPARE(grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("厚度值"));
        maybeSaveShot(w, QStringLiteral("result_grid_scrolled"));
    }

    // A click on "defects" in a window just made shows only the defects, on
    // the chart, its overview and the grid, and the workbook takes the mode
    // that is shown.
    void defectsButtonOnAFreshWindow()
    {
        SilentInteraction ui;
        ThicknessResultWindow w(thirteenValues(), ui);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto* overview = w.findChild<QWidget*>(QStringLiteral("ChartResultFull"));
        QVERIFY(overview);
        QVERIFY(holdsColour(overview->grab().toImage(), SampleBlue));
        auto* defects = w.findChild<QRadioButton*>(QStringLiteral("RadioButton2"));
        QVERIFY(defects);
        // On the round mark, as a user clicks it.
        const QPoint mark(8, defects->height() / 2);
        QTest::mouseClick(defects, Qt::LeftButton, {}, mark);
        QVERIFY(defects->isChecked());
        QVERIFY(w.chart().style().defectsOnly);
        QCOMPARE(w.grid().rowCount(), 1);
        QVERIFY(w.workbookSource().defectsOnly);
        const QImage shown = overview->grab().toImage();
        QVERIFY(!holdsColour(shown, SampleBlue));
        QVERIFY(holdsColour(shown, DefectRed));
        maybeSaveShot(w, QStringLiteral("result_defects"));
        QTest::mouseClick(w.findChild<QRadioButton*>(QStringLiteral("RadioButton1")), Qt::LeftButton, {}, mark);
        QVERIFY(!w.chart().style().defectsOnly);
        QCOMPARE(w.grid().rowCount(), 3);
        QVERIFY(!w.workbookSource().defectsOnly);
    }

    // On the whole picture the axes are labelled in whole millimetres, and
    // so is a distance measured on it.
    void measuredDistanceInTheAxesPrecision()
    {
        SilentInteraction ui;
        ThicknessResultWindow w(thirteenValues(), ui);
        w.resize(900, 700);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        ThicknessChartView& chart = w.chart();
        chart.setMode(ThicknessChartView::Mode::Measure);
        QSignalSpy measured(&chart, &ThicknessChartView::distanceMeasured);
        const QRectF plot = chart.plotRect();
        QTest::mouseClick(&chart, Qt::LeftButton, {}, (plot.topLeft() + QPointF(37, 23)).toPoint());
        QTest::mouseClick(&chart, Qt::LeftButton, {}, (plot.center() + QPointF(11, 7)).toPoint());
        QCOMPARE(measured.size(), 1);
        const double dx = measured.first().at(0).toDouble();
        const double dy = measured.first().at(1).toDouble();
        QVERIFY(dx > 0 && dy > 0);
        QCOMPARE(dx, std::round(dx));
        QCOMPARE(dy, std::round(dy));
    }

    // A right click on the chart opens the list of passes at the pass under
    // the pointer.
    void passListOpensAtThePassUnderThePointer()
    {
        SilentInteraction ui;
        ThicknessResult r = thirteenValues();
        for (int i = 0; i < 400; ++i) // many passes: the list must scroll to it
            r.map.points << MapPoint{ 1000.0 + i, 50, 10, false };
        r.map.extent = extentOf(r.map.points);
        r.map.fullView = fullViewOf(r.map.extent, r.circumference, r.height, true);
        r.distinctX = DistinctX(r.map);
        ThicknessResultWindow w(r, ui);
        w.resize(900, 700);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        ThicknessChartView& chart = w.chart();
        const MapRect view = w.viewport().view();
        const QRectF plot = chart.plotRect();
        auto pixelOfX = [&](double x) {
            return QPoint(
                qRound(plot.left() + (x - view.xMin) * plot.width() / view.width()), qRound(plot.center().y()));
        };
        auto* list = w.findChild<QListWidget*>(QStringLiteral("lstXValue"));
        QVERIFY(list);
        QTest::mouseClick(&chart, Qt::RightButton, {}, pixelOfX(1300));
        QVERIFY(list->isVisible());
        QVERIFY(list->currentItem());
        // Within a pixel's width of the clicked place.
        QVERIFY(qAbs(list->currentItem()->text().toDouble() - 1300) <= view.width() / plot.width() + 1);
        QVERIFY(list->visualItemRect(list->currentItem()).intersects(list->viewport()->rect()));
        list->hide();
        QTest::mouseClick(&chart, Qt::RightButton, {}, pixelOfX(30));
        QCOMPARE(list->currentItem()->text(), QStringLiteral("30"));
    }

    void emptyRunSaysSo()
    {
        SilentInteraction ui;
        ThicknessResult empty;
        ThicknessResultWindow w(empty, ui);
        QCOMPARE(w.grid().rowCount(), 0);
        QCOMPARE(ui.texts.size(), 1);
    }

    void tankOptionChangesTheWholePicture()
    {
        SilentInteraction ui;
        ThicknessResultWindow w(thirteenValues(), ui);
        QCOMPARE(w.viewport().fullView(), (MapRect{ -5, 319, -5, 105 }));
        w.setTankShown(false);
        QCOMPARE(w.viewport().fullView(), (MapRect{ -5, 45, -5, 45 }));
    }

    void picturesByExtension()
    {
        SilentInteraction ui;
        ThicknessResultWindow w(thirteenValues(), ui);
        w.resize(900, 700);
        w.setColourMap(true);
        for (const char* ok : { "map.bmp", "map.PNG", "map.pdf" }) {
            const QString name = m_dir.filePath(QLatin1String(ok));
            QVERIFY2(w.saveChartPicture(name), ok);
            QVERIFY(QFileInfo(name).size() > 0);
        }
        const QString wrong = m_dir.filePath(QStringLiteral("map.txt"));
        QVERIFY(!w.saveChartPicture(wrong));
        QVERIFY(!QFile::exists(wrong));
    }

    // A name typed without an extension is saved with the chosen format's.
    void saveButtonAddsTheExtension()
    {
        SilentInteraction ui;
        ThicknessResultWindow w(thirteenValues(), ui);
        w.resize(900, 700);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QString typed = m_dir.filePath(QStringLiteral("trajectory"));
        bool answered = false;
        QTimer::singleShot(0, this, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            dialog->selectFile(typed);
            static_cast<QDialog*>(dialog)->accept(); // as the Save button does
            answered = true;
        });
        auto* save = w.findChild<QToolButton*>(QStringLiteral("sbtSave"));
        QVERIFY(save);
        save->click();
        QVERIFY(answered);
        QVERIFY(QFileInfo(typed + QStringLiteral(".bmp")).size() > 0);
        QVERIFY(!QFile::exists(typed));
        QVERIFY(ui.texts.isEmpty());
    }

private:
    QTemporaryDir m_dir;
};

QTEST_MAIN(TestResultWindow)
#include "TestResultWindow.moc"
