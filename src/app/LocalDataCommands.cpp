#include "app/LocalDataCommands.h"

#include "app/CommandBar.h"
#include "app/MainWindow.h"
#include "config/UserText.h"
#include "database/CachedFile.h"
#include "database/DataCache.h"
#include "playback/LocalFolderListing.h"
#include "playback/ui/LocalDataWindow.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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
    for (const QString& path : paths) {
        const QFileInfo info(path);
        if (info.isDir()) {
            // A folder shows its waveforms, or else its parameter sets or
            // thickness files, whichever it holds first in that order.
            showWindow();
            for (const char* kind : { "WAV", "SET", "THK" }) {
                m_window->listFolder(info.absoluteFilePath(), QString::fromLatin1(kind));
                if (!m_window->listing().files.isEmpty())
                    break;
            }
            continue;
        }
        const QString kind = info.fileName().right(3).toUpper();
        if (kind == QLatin1String("SET") || kind == QLatin1String("WAV") || kind == QLatin1String("THK"))
            read(DescribeLocalFile(info.absoluteFilePath()));
    }
}

bool LocalDataCommands::read(const LocalFile& file)
{
    DataCache* cache = m_main.dataCache();
    QFile data(file.path);
    const qint64 size = QFileInfo(file.path).size();
    if (size > LocalFileSizeLimit) {
        m_main.interaction().showMessage(
            UserText::program("LocalFileTooLarge").arg(file.fileName).arg(LocalFileSizeLimit), Msg::WarningCaption,
            MessageIcon::Warning);
        return false;
    }
    if (!data.open(QIODevice::ReadOnly)) {
        m_main.interaction().showError(file.path + QStringLiteral(": ") + data.errorString());
        return false;
    }
    const QByteArray bytes = data.readAll();
    // The instrument's kinds are upper case; a file copied through another
    // system may have lost that, and the decoders go by the exact kind.
    const QString name = file.fileName.left(file.fileName.size() - 3) + file.fileName.right(3).toUpper();
    ShownFile shown;
    shown.bytes = bytes;
    shown.fileName = name;
    shown.explain = file.instrumentName;
    shown.instrumentId = file.identifier;
    const bool cached = cache && cache->appendReceivedFile(bytes, name, file.instrumentName, file.identifier);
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
