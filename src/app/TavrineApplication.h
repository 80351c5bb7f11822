#pragma once
#include <QApplication>
#include <QStringList>

#include <memory>

class DataCache;
class MainLink;
class MainWindow;
class MeasurementDatabase;
class QTranslator;
class SingleInstance;

// The application: it runs the start-up and owns what the program shares for
// the whole run (the main window with the current file, the measurement
// database, the data cache of loaded files, the instrument link) and hands
// each part what it needs. The devices are chosen here once (the C-scan
// window's USB device, real or simulated) and handed to the main window.
// Its general error handler shows an unexpected error that reaches the
// event loop to the user, and the program goes on.
class TavrineApplication : public QApplication {
    Q_OBJECT
public:
    TavrineApplication(int& argc, char** argv);
    ~TavrineApplication() override;

    // Creates the program in its order: the main window first (it reads the
    // settings and the language), the texts of Qt's standard buttons in that
    // language, the measurement database and the data cache, then the link,
    // whose exchanges the main window's command buttons start.
    // False when another copy of the program already runs: it was brought to
    // the front and given the files named on the command line, and nothing
    // is created here.
    bool start();
    // The exit status of a start that did not run the program: 0 when the
    // running copy took over, 1 when it did not answer and the files named
    // could not be handed to it (the user was told).
    int notStartedStatus() const { return m_notStartedStatus; }

    bool notify(QObject* receiver, QEvent* event) override;

private:
    void tellFilesNotHandedOver(const QStringList& paths);
    void openMeasurementDatabase();

    int m_notStartedStatus = 0;
    std::unique_ptr<SingleInstance> m_instance;
    std::unique_ptr<MainWindow> m_main;
    std::unique_ptr<QTranslator> m_qtTexts;
    std::unique_ptr<MeasurementDatabase> m_database;
    std::unique_ptr<DataCache> m_cache;
    std::unique_ptr<MainLink> m_link;
    // The arguments after the program's name, taken as the system's bytes
    // (pathFromSystem), so a file name in another code page still opens.
    QStringList m_arguments;
};
