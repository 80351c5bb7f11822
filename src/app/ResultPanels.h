#pragma once
#include <QTabWidget>

class QLabel;
class Panel;
struct ResultPanelTexts;

// The four small pages under the data pages with the gate results of the
// current file (sound paths, depths, projections, amplitudes, dB values,
// equivalent sizes), each value in its panel panResult1..28, named by role
// through ResultPanelNames.
class ResultPanels : public QTabWidget {
    Q_OBJECT
public:
    explicit ResultPanels(QWidget* parent = nullptr);

    void showResults(const ResultPanelTexts& results);

    Panel* values[29] = {};    // panResult1..28 at 1..28
    QLabel* captions[29] = {}; // Label1..28 at 1..28
};
