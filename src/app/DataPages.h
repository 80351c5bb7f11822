#pragma once
#include <QTabWidget>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTableWidget;
class LanguageFile;
class Panel;
struct DisplayContent;
struct ReportHeaderSettings;

// The data pages at the main window's left, in page order: report header
// settings, parameters, file header, conclusion, database format, notes,
// thickness data, automatic thickness. Over them, when asked for, the grid of
// all 81 parameters. The one place where the page fields' roles meet the
// controls' designed names (the parameter page's through ParameterFieldNames).
class DataPages : public QTabWidget {
    Q_OBJECT
public:
    static constexpr int PageCount = 8;
    static constexpr int AllParameterRows = 81;
    static constexpr int FirstNumberingLine = 12;
    static constexpr int FirstNoteLine = 20;

    explicit DataPages(QWidget* parent = nullptr);

    // Tabs 1..7 given by index are shown, the others hidden; tab 0 stays.
    void setPagesVisible(const QList<int>& visiblePages);
    void showAllParameters(bool show);

    // The pages' texts, the parameter grid's values and the DAC line
    // captions of the current file; a control already showing its text is
    // left alone.
    void showContent(const DisplayContent& content);
    // After translation: remembers the DAC line captions, fills the names
    // column of the parameter grid and sets the language's page fonts.
    void finishTranslation(
        const LanguageFile& lf, const QString& window, const QStringList& parameterNames, bool fixedPitchPages);

    // The report header fields of the settings page.
    void showReportHeader(const ReportHeaderSettings& header);
    // The settings page's line that says which database the measurements go
    // to: the file, or the shared database's URL; empty when none opened.
    void showDatabaseInUse(const QString& location);
    ReportHeaderSettings reportHeader() const;

Q_SIGNALS:
    // "Apply" on the settings page.
    void applyReportHeader();
    // The four buttons of the automatic-thickness page.
    void analyseRequested();
    void viewResultRequested();
    void editGroupsRequested();
    void editValuesRequested();
    void workpieceChoiceRequested();

public:
    QList<QWidget*> pages;                      // in page order 0..7
    Panel* parameterValues[17] = {};            // cxText1..16 at 1..16
    QLabel* fieldCaptions[31] = {};             // cxlParaName1..30 at 1..30
    // cxLTitle1..26 at 1..26: the file header's lines 1..11, the thickness
    // numbering from FirstNumberingLine, its notes from FirstNoteLine.
    QLabel* headerLines[27] = {};
    QLineEdit* reportHeaderFields[13] = {};     // cxTSet1..12 at 1..12
    QCheckBox* printHeaderBox = nullptr;        // cxChkSetPrint
    QPushButton* applyButton = nullptr;         // btnYes
    QPlainTextEdit* resultMemo = nullptr;       // cxMemo1
    QPlainTextEdit* opinionMemo = nullptr;      // cxMemo2
    QPlainTextEdit* thicknessMemo = nullptr;    // cxMemo3
    QLabel* thicknessSummary = nullptr;         // labThicknessSummary
    QLabel* databaseInUse = nullptr;            // labDatabaseInUse
    Panel* fileNamePanel = nullptr;             // pnlFileName
    Panel* timePanel = nullptr;                 // pnlTime
    Panel* explainPanel = nullptr;              // pnlExplain
    Panel* probePanel = nullptr;                // pProbeID
    Panel* autoThicknessValues[5] = {};         // cxtATHValue1..4 at 1..4
    QTableWidget* allParameters = nullptr;      // srgAllPara
    QPushButton* analyseButton = nullptr;       // btnFX
    QPushButton* viewButton = nullptr;          // btnOpen
    QPushButton* groupsButton = nullptr;        // btnChange
    QPushButton* valuesButton = nullptr;        // btnData
    QPushButton* workpieceButton = nullptr;     // btnPartSel
    QCheckBox* speedCorrection = nullptr;       // cxChkSpeed
    QSpinBox* crawlerSpeeds[4] = {};            // up, down, left, right: SpinEditVUp ...
    QProgressBar* analysisProgress = nullptr;   // pbarFX
    QAction* showAllParametersAction = nullptr; // popMenuSave, "全部参数"
    QAction* hideAllParametersAction = nullptr; // popMenuReturn, "返回"

private:
    QWidget* buildSettingsPage();
    QWidget* buildParameterPage();
    QWidget* buildHeaderPage();
    QWidget* buildConclusionPage();
    QWidget* buildLinesPage(int first, int last);
    QWidget* buildThicknessPage();
    QWidget* buildAutoThicknessPage();
    void buildGrids();
    QString m_dacLineCaptions[3]; // as translated, before a file replaces them
};
