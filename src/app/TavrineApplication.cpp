#include "app/TavrineApplication.h"

#include "app/CacheCommands.h"
#include "app/InstrumentCommands.h"
#include "app/LocalDataCommands.h"
#include "app/MainLink.h"
#include "app/DataPages.h"
#include "app/MainWindow.h"
#include "app/SingleInstance.h"
#include "config/Language.h"
#include "config/ProgramDir.h"
#include "config/RegularFile.h"
#include "config/Settings.h"
#include "cscan/UsbDeviceSource.h"
#include "config/UserText.h"
#include "database/DataCache.h"
#include "database/DatabaseLocation.h"
#include "database/MeasurementDatabase.h"
#include "display/ProgramIcon.h"
#include "link/InstrumentLink.h"

#include <QDir>
#include <QIcon>
#include <QInputDialog>
#include <QLineEdit>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QTimer>
#include <QTranslator>

#include <cstdio>

namespace {
QIcon programIcon()
{
    QIcon icon;
    for (int size : ProgramIconSizes)
        icon.addPixmap(QPixmap::fromImage(programIconImage(size)));
    return icon;
}
} // namespace

TavrineApplication::TavrineApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Tavrine for KX"));
    setApplicationDisplayName(QStringLiteral("Tavrine for KX"));
    setApplicationVersion(QStringLiteral("%1.%2.%3.%4")
                              .arg(TAVRINE_VERSION_MAJOR)
                              .arg(TAVRINE_VERSION_MINOR)
                              .arg(TAVRINE_VERSION_PATCH)
                              .arg(TAVRINE_VERSION_TWEAK));
    setWindowIcon(programIcon());
    // QApplication has taken its own options out of argv by now.
    for (int i = 1; i < argc; ++i)
        m_arguments << pathFromSystem(argv[i]);
}

TavrineApplication::~TavrineApplication()
{
    // The window outlives the database and the cache it was handed.
    if (m_main)
        m_main->attachDatabase(nullptr, nullptr);
}

bool TavrineApplication::start()
{
    useFoldersOfExecutable();

    // Instrument files (or a folder of them) named on the command line, as a
    // file manager's "Open with" passes them, are read as from disk: by this
    // program, or handed to the one that runs already.
    QStringList paths;
    for (const QString& a : m_arguments)
        if (!a.startsWith(QLatin1Char('-')))
            paths << a;

    m_instance = std::make_unique<SingleInstance>(SingleInstance::defaultKey());
    switch (m_instance->start(3000, paths)) {
    case SingleInstance::Start::OtherActivated:
        return false; // the running program comes to the front and opens the files
    case SingleInstance::Start::OtherRunning:
        // The running program did not answer: the files named here would
        // vanish without a word.
        if (!paths.isEmpty())
            tellFilesNotHandedOver(paths);
        return false;
    case SingleInstance::Start::First:
    case SingleInstance::Start::Failed:
        break;
    }

    m_main = std::make_unique<MainWindow>();
    // The devices are chosen here, once: without hardware the program can be
    // started with --simulated-usb, and the C-scan window then streams from a
    // simulated instrument's moving echo. The serial side needs no such
    // choice: the simulated instrument is just another port.
    if (m_arguments.contains(QStringLiteral("--simulated-usb")))
        m_main->setUsbDevices(simulatedUsbDevices());
    // The standard buttons of message boxes and dialogs (Yes, No, Cancel) in the
    // program's language.
    m_qtTexts = std::make_unique<QTranslator>();
    const QString qtLocale = LanguageName() == QLatin1String("chs") ? QStringLiteral("zh_CN")
        : LanguageName() == QLatin1String("chs_taiwan")             ? QStringLiteral("zh_TW")
        : LanguageName() == QLatin1String("jap")                    ? QStringLiteral("ja")
                                                                    : QString();
    if (!qtLocale.isEmpty()
        && m_qtTexts->load(QStringLiteral("qtbase_") + qtLocale, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(m_qtTexts.get());

    // Without a usable database the program goes on: the cache works
    // alone, and storing says it failed.
    m_database = std::make_unique<MeasurementDatabase>();
    openMeasurementDatabase();
    m_cache = std::make_unique<DataCache>();
    m_main->attachDatabase(m_database.get(), m_cache.get());
    // The serial port, the link and its windows (connect wait, file list, progress).
    MainWindow* main = m_main.get();
    m_link = std::make_unique<MainLink>(*main, *main, *main, main->cache(), main->commandBar(), *m_database, *m_cache);
    InstrumentLink* link = &m_link->link();
    InstrumentCommands* commands = &m_link->commands();
    connect(main, &MainWindow::connectRequested, link, &InstrumentLink::connectInstrument);
    connect(main, &MainWindow::stopRequested, link, &InstrumentLink::disconnectInstrument);
    connect(main, &MainWindow::downloadRequested, link, &InstrumentLink::startDownload);
    connect(main, &MainWindow::copyImageRequested, commands, &InstrumentCommands::copyScreen);
    connect(main, &MainWindow::updateRequested, commands, &InstrumentCommands::upgradeFirmware);
    connect(main, &MainWindow::menuActionTriggered, commands,
        [mainLink = m_link.get()](const QString& name) { mainLink->runMenuCommand(name); });
    connect(m_instance.get(), &SingleInstance::activationRequested, main, [main] {
        main->showNormal();
        main->raise();
        main->activateWindow();
    });
    // A later start's files are opened as this start's own.
    connect(m_instance.get(), &SingleInstance::filesHandedOver, main,
        [main](const QStringList& handed) { main->localData().openPaths(handed); });
    main->show();
    // Once the window is on screen: the language file that English replaced.
    QTimer::singleShot(0, main, [main] { main->reportMissingLanguageFile(); });
    if (!paths.isEmpty())
        QTimer::singleShot(0, main, [main, paths] { main->localData().openPaths(paths); });
    return true;
}

// The database the settings file chooses: the file "KX.mdb", or a shared
// PostgreSQL database. A shared one that does not open has shown why; the
// password, when none came from ~/.pgpass or the environment, is asked once
// and kept in memory only. Then the user chooses whether to go on with the
// local file: measurements are never written elsewhere without being asked.
void TavrineApplication::openMeasurementDatabase()
{
    DatabaseLocation where = DatabaseLocation::fromSettings(MeasurementDatabase::defaultPath());
    DatabaseOpenOutcome opened = m_database->open(where);
    if (!opened && where.isPostgreSql() && where.password.isEmpty()) {
        bool given = false;
        const QString password = QInputDialog::getText(m_main.get(), UserText(Msg::InformationCaption).toString(),
            UserText::program("DatabasePassword").arg(where.displayText()).toString(), QLineEdit::Password,
            QString(), &given);
        if (given && !password.isEmpty()) {
            where.password = password;
            opened = m_database->open(where);
        }
    }
    if (!opened) {
        // The engine's words first; a shared database that cannot be reached
        // then offers the local file, and never switches to it unasked.
        m_main->interaction().showError(openFailureText(opened));
        if (where.isPostgreSql()
            && m_main->interaction().askYesNo(UserText::program("DatabaseUseLocalFile")
                                                  .arg(where.displayText())
                                                  .arg(MeasurementDatabase::defaultPath()),
                Msg::InformationCaption)) {
            opened = m_database->open(MeasurementDatabase::defaultPath());
            if (!opened)
                m_main->interaction().showError(openFailureText(opened));
        }
    }
    m_main->pages().showDatabaseInUse(opened ? m_database->databasePath() : QString());
}

void TavrineApplication::tellFilesNotHandedOver(const QStringList& paths)
{
    m_notStartedStatus = 1;
    setLanguage(resolveLanguage(chooseLanguageName(SystemLanguageId())).name);
    QStringList shown;
    for (const QString& p : paths)
        shown << QDir::toNativeSeparators(p);
    const QString text
        = programText("FilesNotHandedOver").arg(QLatin1Char('\n') + shown.join(QLatin1Char('\n')) + QLatin1Char('\n'));
    std::fprintf(stderr, "%s\n", qPrintable(text));
    QMessageBox::warning(nullptr, applicationName(), text);
}

bool TavrineApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const SettingsWriteError& e) {
        QMessageBox::critical(activeWindow(), applicationName(), e.text());
    } catch (const std::exception& e) {
        QMessageBox::critical(activeWindow(), applicationName(), QString::fromLocal8Bit(e.what()));
    }
    return false;
}
