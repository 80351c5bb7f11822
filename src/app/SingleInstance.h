#pragma once
#include <QObject>
#include <QString>
#include <QStringList>

class QLocalServer;

// One program per user. The first start takes a lock on a file (an flock
// held for the life of the process, so the kernel releases it when the
// program ends or crashes) and only then listens on a local socket; a later
// start finds the lock taken, asks the running program to bring its window
// to the front, hands it the files named on its own command line and ends.
// Two programs started at the same moment cannot both run: exactly one of
// them gets the lock.
//
// What a later start sends, one line each, UTF-8: "activate", then
// "open <path>" for every file (absolute, percent-encoded so that any name
// fits on a line), then "end". The running program answers "ok" once it has
// the whole message; only then does the later start count its files as
// handed over.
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

    // Takes the lock and listens, or finds the running program, asks it to
    // come to the front and hands it `files`. A program that holds the lock
    // may still be starting and not listen yet: it is asked again for up to
    // `waitMs`.
    Start start(int waitMs = 3000, const QStringList& files = {});

    // True when another instance answered: it has been asked to come to the
    // front and has received `files` (made absolute here, as the other
    // program runs in another folder).
    bool notifyRunningInstance(const QStringList& files = {});
    // Starts listening; activationRequested() is emitted for each later start.
    // Only the holder of the lock may remove a socket file that nobody answers on.
    bool listen();

    static QString defaultKey();
    // The lock file of `key`, in the user's runtime directory (or the
    // temporary directory when there is none).
    static QString lockFilePath(const QString& key);

Q_SIGNALS:
    void activationRequested();
    // A later start named files on its command line; emitted after
    // activationRequested(), only when there are any.
    void filesHandedOver(const QStringList& paths);

private:
    enum class Lock { Taken, HeldByOther, Unavailable };
    Lock takeLock();
    // Reads a later start's message as it arrives and answers it when whole.
    void serve(class QLocalSocket* socket);

    QString m_key;
    QLocalServer* m_server = nullptr;
    int m_lockFd = -1;
};
