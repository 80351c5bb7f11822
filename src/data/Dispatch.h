#pragma once
#include "data/DisplayContent.h"
#include "data/FileLayout.h"
#include "data/Records.h"

#include "config/Language.h"

#include <QByteArrayView>
#include <QString>

#include <array>
#include <optional>

struct InstrumentModel;
class CurrentFile;

// The pages of the main window's page control cxPageControl1, by index.
enum DataPage : int {
    PageSettings = 0,   // cxTabSheet4, always shown
    PageParameters = 1, // cxTabSheet2
    PageFileHeader = 2, // cxTabSheet1
    PageConclusion = 3, // cxTabSheet3
    PageDatabaseFormat = 4,
    PageNotes = 5,
    PageThicknessData = 6,
    PageAutoThickness = 7,
};
inline constexpr int DataPageCount = 8;

// Why a handled file could not be shown, for the window to say in the
// language of the program (the English `refusal` text serves the tool and logs).
enum class RefusalReason {
    None,
    NoModel,        // no instrument model with a file layout is selected
    WrongSize,      // the file does not have the size of its kind in the model's layout
    TooShort,       // shorter than the header every file of its kind begins with (`expected` bytes)
};
struct FileRefusal {
    RefusalReason reason = RefusalReason::None;
    qsizetype size = 0;     // bytes of the file
    qsizetype expected = 0; // bytes of its kind in the model's layout
    QString modelName;
};

// Everything that dispatching one file produces. The main window copies it
// onto its controls; when `ok` is false it empties them, names the file and
// says why it is not shown (only `modelField` and the refusal apply).
struct DecodedFile {
    // The name ended in one of the five kinds (the dispatch's boolean result).
    bool handled = false;
    // The file was decoded and `display` describes it.
    bool ok = false;
    // Why a handled file could not be shown (too short, no model, kind not decoded here).
    QString refusal;
    FileRefusal refusalReason;
    FileKind kind = FileKind::None;

    // The settings-tab field cxTSet12 "仪器型号：": set for every name, even unhandled ones.
    QString modelField;

    CurrentRecords records;

    // Visibility of the eight pages of cxPageControl1 and the page made active (-1: unchanged).
    std::array<bool, DataPageCount> pageVisible{};
    int activePage = -1;
    // The screen panel plScreen and the chart panel plChart; nullopt: unchanged.
    std::optional<bool> screenPanelVisible;
    std::optional<bool> chartPanelVisible;
    // The A-scan screen picture is to be redrawn from the records, and the trace drawn on it.
    bool redrawScreen = false;
    bool drawTrace = false;
    // The screen shows the empty picture (crawler runs and thickness files have no screen).
    bool clearScreen = false;

    DisplayContent display;
};

// Decodes the current file by the last three characters of `name` (exact,
// case-sensitive: SET, WAV, THK, REC, ATH) with the geometry of `model`, and
// computes what the pages show. Only the valid bytes of `file` are read.
// REC is decoded like a waveform from the places where playback put the frame.
// `previous` holds the records on display before: a crawler run, which has no
// parameter block, shows the length unit and probe of the set decoded last.
DecodedFile dispatchFile(const QString& name, const CurrentFile& file, const InstrumentModel& model,
    const MessageLookup& messages = qOverload<int>(&MessageTable), const CurrentRecords* previous = nullptr);
// The bytes of the current file that the dispatch of `name` reads: the valid
// bytes, and for a recording frame also the trace and result places that
// playback filled beyond the parameter set ReceiveLength counts.
QByteArrayView recordingFrameBytes(const QString& name, const CurrentFile& file, const InstrumentModel& model);
// The same from the bytes themselves (the tool, tests, benchmarks).
DecodedFile dispatchFile(const QString& name, QByteArrayView bytes, const QString& currentFileName,
    const QString& currentFileExplain, const InstrumentModel& model,
    const MessageLookup& messages = qOverload<int>(&MessageTable), const CurrentRecords* previous = nullptr);

// The refusal of `decoded` (named `fileName`) in the words of the language
// files' texts; empty for a file that was shown.
using ProgramTextLookup = std::function<QString(const char*)>;
QString refusalText(const DecodedFile& decoded, const QString& fileName, const ProgramTextLookup& texts = &programText);

// The settings-tab model field: the model name, empty for the ARVO models.
QString modelFieldText(const InstrumentModel& model);

// The emptied display: chart with fixed axes 0..0 and 0..100, axis titles
// in the length unit of `inchUnit`, every series empty and hidden, every
// text of the pages and panels empty, the 81 values of the parameter list empty.
DisplayContent ClearDisplay(bool inchUnit, const MessageLookup& messages = qOverload<int>(&MessageTable));
void setChartAxes(ChartData& chart, bool inchUnit, const MessageLookup& messages);
// Hides and empties Series`first` .. Series`last`.
void clearSeries(ChartData& chart, int first, int last);
