#pragma once
#include <QObject>
#include <QString>

class QLocalServer;

// One program per user: the first start listens on a local socket; a second
// start finds it, asks the running program to bring its window to the front
// and ends at once.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(const QString& key, QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when another instance answered (it has been asked to come to the front).
    bool notifyRunningInstance();
    // Starts listening; activationRequested() is emitted for each later start.
    bool listen();

    static QString defaultKey();

Q_SIGNALS:
    void activationRequested();

private:
    QString m_key;
    QLocalServer* m_server = nullptr;
};
