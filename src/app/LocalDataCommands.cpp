#include "app/LocalDataCommands.h"

#include "app/CacheCommands.h"
#include "app/CommandBar.h"
#include "app/CommandHost.h"
#include "config/RegularFile.h"
#include "config/UserText.h"
#include "data/FileLayout.h"
#include "database/CachedFile.h"
#include "database/DataCache.h"
#include "playback/LocalFolderListing.h"
#include "playback/ui/LocalDataWindow.h"

#include <QFileInfo>

UserText localReadProblem(const QString& path, LocalReadStatus status, const QString& systemReason)
{
    switch (status) {
    case LocalReadStatus::Read:
        break;
    case LocalReadStatus::NotInstrumentFile:
        return UserText::program("LocalFileNotInstrumentFile").arg(path);
    case LocalReadStatus::CannotOpen:
        return UserText::program("LocalFileUnreadable").arg(path).arg(systemReason);
    case LocalReadStatus::NotRegularFile:
        return UserText::program("LocalFileNotRegular").arg(path);
    case LocalReadStatus::TooLarge:
        return UserText::program("LocalFileTooLarge").arg(path).arg(LocalFileSizeLimit);
    }
    return {};
}

LocalDataCommands::LocalDataCommands(CommandHost& host, CacheCommands& cache, CommandBar& commands, QObject* parent)
    : QObject(parent)
    , m_host(host)
    , m_cache(cache)
    , m_commandBar(commands)
{
}

LocalDataWindow& LocalDataCommands::ensureWindow()
{
    if (!m_window) {
        m_window = new LocalDataWindow(m_host.interaction(), m_host.dialogParent());
        connect(m_window, &LocalDataWindow::readRequested, this, &LocalDataCommands::read);
        connect(m_window, &LocalDataWindow::recordingRequested, this, &LocalDataCommands::recordingRequested);
        m_host.addCompanionWindow(m_window);
    }
    return *m_window;
}

void LocalDataCommands::showWindow()
{
    LocalDataWindow& w = ensureWindow();
    m_host.placeCompanionWindow(&w);
    w.show();
    w.raise();
}

void LocalDataCommands::openPaths(const QStringList& paths)
{
    for (const QString& given : paths) {
        const QString path = QFileInfo(given).absoluteFilePath();
        if (isFolder(path)) {
            // A folder shows its waveforms, or else its parameter sets,
            // thickness files or crawler runs, whichever it holds first in
            // that order.
            showWindow();
            for (const char* kind : { "WAV", "SET", "THK", "ATH" }) {
                m_window->listFolder(path, QString::fromLatin1(kind));
                if (!m_window->listing().files.isEmpty())
                    break;
            }
            continue;
        }
        // A side file chosen together with its data file (a whole folder
        // selected in a file manager) is read with that file.
        if (instrumentKindName(path).endsWith(QLatin1String(".LOG")))
            continue;
        if (fileKindOfName(instrumentKindName(path)) == FileKind::Rec) {
            Q_EMIT recordingRequested(path);
            continue;
        }
        read(describeLocalFile(path));
    }
}

bool LocalDataCommands::read(const LocalFile& file)
{
    const LocalRead r = readLocalFile(file.path);
    if (!r.ok()) {
        m_host.interaction().showMessage(localReadProblem(file.path, r.status, r.systemReason), Msg::WarningCaption,
            r.status == LocalReadStatus::CannotOpen ? MessageIcon::Error : MessageIcon::Warning);
        return false;
    }
    // The decoders go by the exact kind, which a file copied through another
    // system may have lost: the name is dispatched with its kind in upper case.
    DataCache* cache = m_cache.cache();
    ShownFile shown;
    shown.bytes = r.bytes;
    shown.fileName = r.name;
    shown.explain = r.file.instrumentName;
    shown.instrumentId = r.file.identifier;
    const bool cached = cache && cache->appendReceivedFile(r.bytes, r.name, r.file.instrumentName, r.file.identifier);
    if (cached && !r.file.companionMissing)
        cache->current()->instrumentName = r.file.instrumentName;
    m_cache.showCachedFile(shown);
    if (cached) {
        m_cache.updateCounters();
        // Save, Print, Clear and the options, as after a recall: the other
        // buttons keep their state (no instrument is involved).
        m_commandBar.state().ShowFileRecalled();
        m_commandBar.showState();
    }
    return true;
}
