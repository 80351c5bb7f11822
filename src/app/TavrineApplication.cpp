#include "app/TavrineApplication.h"

#include "app/LocalDataCommands.h"
#include "app/MainLink.h"
#include "app/MainWindow.h"
#include "app/SingleInstance.h"
#include "config/Language.h"
#include "config/ProgramDir.h"
#include "config/RegularFile.h"
#include "config/Settings.h"
#include "database/DataCache.h"
#include "database/MeasurementDatabase.h"

#include <QIcon>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QTranslator>

namespace {
// The program's icon: a small instrument screen with an echo and a gate.
QIcon programIcon()
{
    QIcon icon;
    for (int size : { 16, 32, 48, 64 }) {
        QPixmap pm(size, size);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        const qreal s = size / 64.0;
        p.setPen(QPen(QColor(90, 100, 112), 3 * s));
        p.setBrush(QColor(12, 16, 20));
        p.drawRoundedRect(QRectF(2 * s, 2 * s, 60 * s, 60 * s), 8 * s, 8 * s);
        QPainterPath trace;
        trace.moveTo(8 * s, 52 * s);
        trace.lineTo(12 * s, 12 * s);
        trace.lineTo(16 * s, 52 * s);
        trace.lineTo(30 * s, 52 * s);
        trace.lineTo(34 * s, 26 * s);
        trace.lineTo(38 * s, 52 * s);
        trace.lineTo(48 * s, 52 * s);
        trace.lineTo(51 * s, 38 * s);
        trace.lineTo(54 * s, 52 * s);
        trace.lineTo(58 * s, 52 * s);
        p.setPen(QPen(QColor(80, 255, 80), 3 * s));
        p.setBrush(Qt::NoBrush);
        p.drawPath(trace);
        p.setPen(QPen(QColor(255, 40, 40), 4 * s));
        p.drawLine(QPointF(26 * s, 34 * s), QPointF(42 * s, 34 * s));
        p.end();
        icon.addPixmap(pm);
    }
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
        m_arguments << PathFromSystem(argv[i]);
}

TavrineApplication::~TavrineApplication()
{
    // The window outlives the database and the cache it was handed.
    if (m_main)
        m_main->attachDatabase(nullptr, nullptr);
}

bool TavrineApplication::start()
{
    SetProgramDir(applicationDirPath());

    m_instance = std::make_unique<SingleInstance>(SingleInstance::defaultKey());
    switch (m_instance->start()) {
    case SingleInstance::Start::OtherActivated:
    case SingleInstance::Start::OtherRunning:
        return false; // the running program comes to the front
    case SingleInstance::Start::First:
    case SingleInstance::Start::Failed:
        break;
    }

    m_main = std::make_unique<MainWindow>();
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

    // Without a usable database file the program goes on: the cache works
    // alone, and storing says it failed.
    m_database = std::make_unique<MeasurementDatabase>(m_main->interaction());
    m_database->open();
    m_cache = std::make_unique<DataCache>(m_main->interaction());
    m_main->attachDatabase(m_database.get(), m_cache.get());
    // The serial port, the link and its windows (connect wait, file list, progress).
    m_link = std::make_unique<MainLink>(*m_main, *m_database, *m_cache);

    MainWindow* main = m_main.get();
    connect(m_instance.get(), &SingleInstance::activationRequested, main, [main] {
        main->showNormal();
        main->raise();
        main->activateWindow();
    });
    main->show();
    // Once the window is on screen: the language file that English replaced.
    QTimer::singleShot(0, main, [main] { main->reportMissingLanguageFile(); });
    // Instrument files (or a folder of them) named on the command line, as a
    // file manager's "Open with" passes them, are read as from disk.
    QStringList paths;
    for (const QString& a : m_arguments)
        if (!a.startsWith(QLatin1Char('-')))
            paths << a;
    if (!paths.isEmpty())
        QTimer::singleShot(0, main, [main, paths] { main->localData().openPaths(paths); });
    return true;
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
