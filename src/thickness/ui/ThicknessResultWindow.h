#pragma once
#include "thickness/map/MapViewport.h"
#include "thickness/map/ThicknessResult.h"
#include "thickness/report/ThicknessWorkbook.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QRadioButton;
class QScrollBar;
class QSpinBox;
class QToolButton;
class Interaction;
class ThicknessChartView;
class OverviewChartView;
class ResultGridModel;

// The result window of a crawler run: the trajectory chart with its overview
// (or a colour map of the thickness), the values six to a row, and the tank
// page with the workpiece record and the conclusion. It shows a result that
// the analysis computed; nothing in it changes the stored values except the
// conclusion (through its own dialog) and the filter direction setting.
class ThicknessResultWindow : public QDialog {
    Q_OBJECT
public:
    ThicknessResultWindow(const ThicknessResult& result, Interaction& ui, QWidget* parent = nullptr);
    ~ThicknessResultWindow() override;

    const ThicknessResult& result() const { return m_result; }
    MapViewport& viewport() { return m_viewport; }
    ThicknessChartView& chart() const { return *m_chart; }
    // The values six to a row, under their headings.
    const ResultGridModel& grid() const { return *m_gridModel; }
    // Saves the chart as a picture; the format follows the extension (BMP,
    // PNG, SVG or PDF). False, and nothing written, for any other.
    bool saveChartPicture(const QString& fileName) const;
    // What the report workbook takes from the window: the record as shown,
    // the conclusion, the grid's mode and the chart at the report's size.
    ThicknessWorkbookSource workbookSource() const;
    // The edge buttons: "+" or "-" on the chosen side by the step field.
    void moveEdge(MapViewport::Edge edge, bool plus);
    void setDefectsOnly(bool on);
    void setTankShown(bool on);
    void setColourMap(bool on);
    // The stored conclusion changed (the conclusion dialog wrote it).
    void showConclusion(const QString& text);

Q_SIGNALS:
    // The user asked to edit the conclusion of run `fileId`.
    void conclusionEditRequested(int fileId, const QString& current);
    void reportRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildTopPanel();
    QWidget* buildTrajectoryPage();
    QWidget* buildGridPage();
    QWidget* buildTankPage();
    void translate();
    void viewChanged();
    void updateScrollBars();
    void showPassList(const QPoint& globalPos, double x);
    void openPass(const QString& xText);
    void askPictureFile();

    ThicknessResult m_result;
    Interaction& m_ui;
    MapViewport m_viewport;
    MapRect m_loadedView; // what the overview shows
    ThicknessChartView* m_chart = nullptr;
    OverviewChartView* m_overview = nullptr;
    QScrollBar* m_horizontal = nullptr;
    QScrollBar* m_vertical = nullptr;
    bool m_updatingScrollBars = false;
    ResultGridModel* m_gridModel = nullptr;
    QListWidget* m_passList = nullptr;
    QPlainTextEdit* m_conclusion = nullptr;
    QLabel* m_statusPanels[3] = {};
    QRadioButton* m_allValues = nullptr;
    QRadioButton* m_defectsOnly = nullptr;
    QRadioButton* m_sides[4] = {}; // left, right, top, bottom
    QSpinBox* m_sideStep = nullptr;
    QCheckBox* m_showTank = nullptr;
    QCheckBox* m_colourMap = nullptr;
};
