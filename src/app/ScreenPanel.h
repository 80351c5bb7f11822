#pragma once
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
    QValueAxis* m_axisBottom = nullptr;
    QValueAxis* m_axisLeft = nullptr;
};
