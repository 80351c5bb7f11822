#include "app/LocalDataCommands.h"

#include "app/CommandBar.h"
#include "app/MainWindow.h"
#include "app/PlaybackCommands.h"
#include "config/RegularFile.h"
#include "config/UserText.h"
#include "data/FileLayout.h"
#include "database/CachedFile.h"
#include "database/DataCache.h"
#include "playback/LocalFolderListing.h"
#include "playback/ui/LocalDataWindow.h"

#include <QFileInfo>

UserText LocalReadProblem(const QString& path, LocalReadStatus status, const QString& systemReason)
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

LocalDataCommands::LocalDataCommands(MainWindow& main)
    : QObject(&main)
    , m_main(main)
{
}

LocalDataWindow& LocalDataCommands::ensureWindow()
{
    if (!m_window) {
        m_window = new LocalDataWindow(m_main.interaction(), &m_main);
        connect(m_window, &LocalDataWindow::readRequested, this, &LocalDataCommands::read);
        connect(m_window, &LocalDataWindow::recordingRequested, this, [this](const QString& path) {
            if (auto* playback = m_main.findChild<PlaybackCommands*>())
                playback->showRecording(path);
        });
        m_main.addCompanionWindow(m_window);
    }
    return *m_window;
}

void LocalDataCommands::showWindow()
{
    LocalDataWindow& w = ensureWindow();
    m_main.placeCompanionWindow(&w);
    w.show();
    w.raise();
}

void LocalDataCommands::openPaths(const QStringList& paths)
{
    for (const QString& given : paths) {
        const QString path = QFileInfo(given).absoluteFilePath();
        if (IsFolder(path)) {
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
        if (InstrumentKindName(path).endsWith(QLatin1String(".LOG")))
            continue;
        if (FileKindOfName(InstrumentKindName(path)) == FileKind::Rec) {
            if (auto* playback = m_main.findChild<PlaybackCommands*>())
                playback->showRecording(path);
            continue;
        }
        read(DescribeLocalFile(path));
    }
}

bool LocalDataCommands::read(const LocalFile& file)
{
    const LocalRead r = ReadLocalFile(file.path);
    if (!r.ok()) {
        m_main.interaction().showMessage(LocalReadProblem(file.path, r.status, r.systemReason), Msg::WarningCaption,
            r.status == LocalReadStatus::CannotOpen ? MessageIcon::Error : MessageIcon::Warning);
        return false;
    }
    // The decoders go by the exact kind, which a file copied through another
    // system may have lost: the name is dispatched with its kind in upper case.
    DataCache* cache = m_main.dataCache();
    ShownFile shown;
    shown.bytes = r.bytes;
    shown.fileName = r.name;
    shown.explain = r.file.instrumentName;
    shown.instrumentId = r.file.identifier;
    const bool cached = cache && cache->appendReceivedFile(r.bytes, r.name, r.file.instrumentName, r.file.identifier);
    if (cached && !r.file.companionMissing)
        cache->current()->instrumentName = r.file.instrumentName;
    m_main.showCachedFile(shown);
    if (cached) {
        m_main.updateCacheCounters();
        // Save, Print, Clear and the options, as after a recall: the other
        // buttons keep their state (no instrument is involved).
        m_main.commandBar().state().ShowFileRecalled();
        m_main.commandBar().showState();
    }
    return true;
}
