#pragma once
#include <QApplication>

// The application with its general error handler: an unexpected error that
// reaches the event loop is shown to the user and the program goes on.
class TavrineApplication : public QApplication {
    Q_OBJECT
public:
    TavrineApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};
