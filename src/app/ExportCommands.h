#pragma once
#include <QObject>
#include <QStringList>

#include <functional>

class CacheCommands;
class CommandHost;
class FileDisplay;

// The option menu's two ways of writing the current file to disk: the file
// as received with its side file ("当前数据导出"), and, for the
// administrator, the parameter image of the file on display ("导出").
class ExportCommands : public QObject {
    Q_OBJECT
public:
    // The file as received comes from the cache's current record, the
    // parameter image from the file on display.
    ExportCommands(CommandHost& host, FileDisplay& display, CacheCommands& cache, QObject* parent = nullptr);

    void exportCurrentFile();
    void exportParameterImage();

    // The save dialog: the path chosen from a proposed name and a filter,
    // empty when cancelled. Tests choose their own.
    using PathChooser = std::function<QString(const QString& proposed, const QString& filter)>;
    void setPathChooser(PathChooser chooser) { m_choosePath = std::move(chooser); }

private:
    // The dialog's own overwrite check knows only the path typed, not the
    // files written from it (P.WAV and P.LOG, P.BIN): asks before any of
    // `paths` that exists is replaced; true to go on.
    bool mayReplace(const QStringList& paths);

    CommandHost& m_host;
    FileDisplay& m_display;
    CacheCommands& m_cache;
    PathChooser m_choosePath;
};
