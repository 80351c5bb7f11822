#pragma once
#include <QString>
#include <QStringList>

// One subcommand of tavrine-tool: its name, a one-line synopsis for the usage
// text, and the function that runs it with the arguments after its name.
struct Subcommand {
    const char* name;
    const char* synopsis;
    int (*run)(const QStringList& args);
};

// Exit statuses shared by every subcommand.
inline constexpr int ExitSuccess = 0;
inline constexpr int ExitUsage = 1;
inline constexpr int ExitRefused = 2; // a file that cannot be read or is not a valid instrument file

// The subcommands, one source file each.
int RunDecode(const QStringList& args);
int RunDownload(const QStringList& args);
int RunDemo(const QStringList& args);
int RunRender(const QStringList& args);
