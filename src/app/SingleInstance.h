#pragma once
#include <QObject>
#include <QString>

class QLocalServer;

// One program per user. The first start takes a lock on a file (an flock
// held for the life of the process, so the kernel releases it when the
// program ends or crashes) and only then listens on a local socket; a later
// start finds the lock taken, asks the running program to bring its window
// to the front and ends. Two programs started at the same moment cannot both
// run: exactly one of them gets the lock.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    enum class Start {
        First,          // this program runs: the lock is held and the socket listens
        OtherActivated, // another program runs and was asked to come to the front
        OtherRunning,   // another program holds the lock but did not answer in time
        Failed,         // neither the lock nor the socket could be had: run anyway
    };

    explicit SingleInstance(const QString& key, QObject* parent = nullptr);
    ~SingleInstance() override;

    // Takes the lock and listens, or finds the running program and asks it
    // to come to the front. A program that holds the lock may still be
    // starting and not listen yet: it is asked again for up to `waitMs`.
    Start start(int waitMs = 3000);

    // True when another instance answered (it has been asked to come to the front).
    bool notifyRunningInstance();
    // Starts listening; activationRequested() is emitted for each later start.
    // Only the holder of the lock may remove a socket file that nobody answers on.
    bool listen();

    static QString defaultKey();
    // The lock file of `key`, in the user's runtime directory (or the
    // temporary directory when there is none).
    static QString lockFilePath(const QString& key);

Q_SIGNALS:
    void activationRequested();

private:
    enum class Lock { Taken, HeldByOther, Unavailable };
    Lock takeLock();

    QString m_key;
    QLocalServer* m_server = nullptr;
    int m_lockFd = -1;
};
