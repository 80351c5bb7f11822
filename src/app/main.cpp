// Tavrine for KX: the PC companion program of the portable ultrasonic flaw
// detectors and thickness gauges of the KX family.
#include "app/MainLink.h"
#include "app/MainWindow.h"
#include "app/SingleInstance.h"
#include "app/TavrineApplication.h"
#include "config/Language.h"
#include "config/ProgramDir.h"
#include "database/DataCache.h"
#include "database/MeasurementDatabase.h"

#include <QLibraryInfo>
#include <QTimer>
#include <QTranslator>

int main(int argc, char** argv)
{
    TavrineApplication app(argc, argv);
    SetProgramDir(QCoreApplication::applicationDirPath());

    SingleInstance instance(SingleInstance::defaultKey());
    switch (instance.start()) {
    case SingleInstance::Start::OtherActivated:
    case SingleInstance::Start::OtherRunning:
        return 0; // the running program comes to the front; nothing is created here
    case SingleInstance::Start::First:
    case SingleInstance::Start::Failed:
        break;
    }

    // The windows in their creation order: the main window first (it reads
    // the settings and the language), then the measurement database.
    MainWindow main;
    // The standard buttons of message boxes and dialogs (Yes, No, Cancel) in the
    // program's language.
    QTranslator qtTexts;
    const QString qtLocale = LanguageName() == QLatin1String("chs") ? QStringLiteral("zh_CN")
        : LanguageName() == QLatin1String("chs_taiwan")             ? QStringLiteral("zh_TW")
        : LanguageName() == QLatin1String("jap")                    ? QStringLiteral("ja")
                                                                    : QString();
    if (!qtLocale.isEmpty()
        && qtTexts.load(QStringLiteral("qtbase_") + qtLocale, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qtTexts);
    MeasurementDatabase data(main.interaction());
    data.open();
    DataCache cache(main.interaction());
    main.attachDataModule(&data, &cache);
    // The serial port, the link and its windows (connect wait, file list, progress).
    MainLink link(main, data, cache);
    QObject::connect(&instance, &SingleInstance::activationRequested, &main, [&main] {
        main.showNormal();
        main.raise();
        main.activateWindow();
    });
    main.show();
    // Once the window is on screen: the language file that English replaced.
    QTimer::singleShot(0, &main, [&main] { main.reportMissingLanguageFile(); });
    return app.exec();
}
