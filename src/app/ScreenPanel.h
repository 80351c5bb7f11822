#pragma once
#include <QImage>
#include <QStackedWidget>

class QBarSeries;
class QChart;
class QChartView;
class QLabel;
class QLineSeries;
class QValueAxis;
class LanguageFile;
struct ChartData;

// The place at the main window's right: the instrument's screen picture, or
// the waveform chart of the current file in its place. A double click on
// either shows the other, so a parameter set's chart can be compared with
// the instrument's own screen.
class ScreenPanel : public QStackedWidget {
    Q_OBJECT
public:
    explicit ScreenPanel(QWidget* parent = nullptr);

    void showScreen();
    void showChartPanel();
    void toggle();
    bool screenShown() const { return currentWidget() == screen; }

    void showPicture(const QImage& picture);
    // The picture is shown at a whole multiple of its size, the largest that
    // the room beside the pages allows, so its pixels stay sharp: `room` is
    // the place below `above` in `area` less `besideWidth` for the pages.
    // The panel follows the area as it is resized.
    void followRoom(QWidget* area, QWidget* above, int besideWidth);
    static int pictureScaleFor(const QSize& room);
    int pictureScale() const { return m_scale; }
    // In place of the picture: why the current file cannot be shown.
    void showReason(const QString& reason);
    void showChart(const ChartData& chart);

    // The series belong to the chart, not to the window, so the window's
    // translation never reaches them; nor does it reach the panels' hints.
    void translate(const LanguageFile& lf, const QString& window);
    void setAxisTitleFamily(const QString& family);

    // The widgets, for tests and for the report that prints the chart.
    QWidget* screen = nullptr;
    QLabel* screenImage = nullptr;
    QWidget* chartPanel = nullptr;
    QChartView* chartView = nullptr;
    QChart* chart = nullptr;
    QLineSeries* series[20] = {};        // Series1..Series19 at 1..19
    QBarSeries* thicknessBars = nullptr; // Series20

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildChart();
    void fitInto(const QSize& room);
    void showScaledPicture();
    QImage m_picture;
    int m_scale = 0;
    QWidget* m_area = nullptr;
    QWidget* m_above = nullptr;
    int m_besideWidth = 0;
    QValueAxis* m_axisBottom = nullptr;
    QValueAxis* m_axisLeft = nullptr;
};
