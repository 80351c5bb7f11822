#include "app/TavrineApplication.h"

#include "config/Settings.h"

#include <QMessageBox>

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
