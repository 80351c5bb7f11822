#pragma once
#include <QString>
#include <QStringList>

// One subcommand of tavrine-tool: its name, a one-line synopsis for the usage
// text, the notes `tavrine-tool NAME --help` prints under its usage (what it
// does, its options), and the function that runs it with the arguments after
// its name.
struct Subcommand {
    const char* name;
    const char* synopsis;
    const char* notes;
    int (*run)(const QStringList& args);
};

// Exit statuses shared by every subcommand, one rule for all: 2 when the
// command cannot be carried out as given (an unknown or missing option, a
// value that is not valid, an input file that cannot be read or is not a
// valid instrument file), 1 when the run itself failed (the instrument did
// not answer, a file did not arrive, a file could not be written).
inline constexpr int ExitSuccess = 0;
inline constexpr int ExitFailed = 1;
inline constexpr int ExitUsage = 2;

// The subcommands, one source file each.
int runDecode(const QStringList& args);
int runDownload(const QStringList& args);
int runDemo(const QStringList& args);
int runRender(const QStringList& args);
int runExport(const QStringList& args);
int runAnalyse(const QStringList& args);
int runMap(const QStringList& args);
int runReport(const QStringList& args);
int runScreenshot(const QStringList& args);
int runUpgrade(const QStringList& args);
int runUploadSet(const QStringList& args);
int runThresholds(const QStringList& args);
int runKey(const QStringList& args);
int runList(const QStringList& args);
int runDatabase(const QStringList& args);

// The names `key` takes, in the order of the instrument's panel.
QStringList KeyNames();
