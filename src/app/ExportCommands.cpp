/*
 * Writes to disk either the cache's current record with its side file or the displayed file's
 * parameter image. Each export asks m_choosePath for a path, derives from it the files actually
 * written, has mayReplace confirm any that exist, then writes them and reports a failure through
 * the host's interaction. The default chooser is a save dialog with its own overwrite prompt
 * switched off.
 */
#include "app/ExportCommands.h"

#include "app/CacheCommands.h"
#include "app/CommandHost.h"
#include "app/FileDisplay.h"
#include "app/ProgramState.h"
#include "config/Language.h"
#include "config/ModelRegistry.h"
#include "data/ExportFiles.h"
#include "database/DataCache.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

ExportCommands::ExportCommands(CommandHost& host, FileDisplay& display, CacheCommands& cache, QObject* parent)
    : QObject(parent)
    , m_host(host)
    , m_display(display)
    , m_cache(cache)
    , m_choosePath([&host](const QString& proposed, const QString& filter) {
        // Overwrite confirmation is off here so the user is asked once, by mayReplace, about every
        // file really written.
        return QFileDialog::getSaveFileName(
            host.dialogParent(), QString(), proposed, filter, nullptr, QFileDialog::DontConfirmOverwrite);
    })
{
}

bool ExportCommands::mayReplace(const QStringList& paths)
{
    QStringList existing;
    for (const QString& p : paths)
        if (QFileInfo::exists(p))
            existing << QDir::toNativeSeparators(p);
    if (existing.isEmpty())
        return true;
    // Newlines frame the list so each existing path sits on its own line in the question, e.g. two
    // files give "\nA.WAV\nA.LOG\n".
    const QString list = QLatin1Char('\n') + existing.join(QLatin1Char('\n')) + QLatin1Char('\n');
    return m_host.interaction().askYesNo(UserText::program("ExportReplaceQuestion").arg(list), Msg::ConfirmCaption);
}

void ExportCommands::exportCurrentFile()
{
    DataCache* cache = m_cache.cache();
    const CachedFile* record = cache ? cache->current() : nullptr;
    // A missing cache and a cache with no current record both end here with the same notice.
    if (!record) {
        m_host.interaction().showMessage(Msg::NoAnalysableGroups, Msg::WarningCaption, MessageIcon::Information);
        return;
    }
    if (!isExportableKind(record->extension)) {
        m_host.interaction().showMessage(Msg::FileDoesNotMatch, Msg::WarningCaption, MessageIcon::Information);
        return;
    }
    const QString chosen = m_choosePath(proposedExportName(record->baseName), QStringLiteral("*.") + record->extension);
    if (chosen.isEmpty())
        return;
    // The dialog may append the filter's ending by itself; a path typed
    // with it is kept as typed, as the instrument's archive names expect.
    const QList<WholeFileContent> files
        = exportedFiles(chosen, record->extension, record->bytes, record->sideFileName(), record->instrumentId);
    QStringList paths;
    for (const WholeFileContent& f : files)
        paths << f.path;
    // One refusal stops the whole export, so no partial set of files is written.
    if (!mayReplace(paths))
        return;
    QString reason;
    if (!writeWholeFiles(files, &reason))
        m_host.interaction().showError(reason);
}

void ExportCommands::exportParameterImage()
{
    const QString chosen = m_choosePath(QString(), QStringLiteral("BIN (*.bin)"));
    // The replace check uses the derived .bin path, the one actually written, not the path as
    // chosen.
    if (chosen.isEmpty() || !mayReplace({ parameterImagePath(chosen) }))
        return;
    const CurrentFile& file = m_display.state().file;
    QString reason;
    if (!writeWholeFile(
            parameterImagePath(chosen), ParameterImage(file.validBytes(), file.fileName, currentModel()), &reason))
        m_host.interaction().showError(reason);
}
