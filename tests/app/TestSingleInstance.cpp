// One program per user, also when two are started at the same moment.
#include "RunningInstance.h"
#include "app/SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QProcess>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

class TestSingleInstance : public QObject {
    Q_OBJECT

    static QString uniqueKey(const QString& tag)
    {
        return QStringLiteral("tavrine-test-%1-%2").arg(QCoreApplication::applicationPid()).arg(tag);
    }
    static QString probePath()
    {
        return qEnvironmentVariable("TAVRINE_BIN_DIR") + QStringLiteral("/single_instance_probe");
    }

private Q_SLOTS:
    // Two programs started at once: exactly one runs, and the other brings
    // it to the front. Repeated, since the two may reach each step in any order.
    void twoStartsAtOnce()
    {
        QVERIFY(QFile::exists(probePath()));
        for (int round = 0; round < 8; ++round) {
            const QString key = uniqueKey(QStringLiteral("race%1").arg(round));
            std::unique_ptr<QProcess> starts[2];
            for (auto& p : starts) {
                p = std::make_unique<QProcess>();
                p->setProgram(probePath());
                p->setArguments({ key, QStringLiteral("1500") });
            }
            for (auto& p : starts)
                p->start();
            QStringList outcomes;
            QStringList ends;
            for (auto& p : starts) {
                QVERIFY(p->waitForFinished(15000));
                const QStringList lines
                    = QString::fromLatin1(p->readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
                QVERIFY(!lines.isEmpty());
                outcomes << lines.first();
                if (lines.size() > 1)
                    ends << lines.last();
            }
            outcomes.sort();
            QCOMPARE(outcomes, (QStringList{ "activated-other", "first" }));
            QCOMPARE(ends, QStringList{ "activations 1" });
            QFile::remove(SingleInstance::lockFilePath(key));
        }
    }

    // A program that crashed leaves its socket file behind but not its lock:
    // the next start takes the socket over.
    void socketLeftByACrashIsTakenOver()
    {
        const QString key = uniqueKey(QStringLiteral("stale"));
        const QString socketPath = QDir(QDir::tempPath()).filePath(key);
        {
            QFile stale(socketPath);
            QVERIFY(stale.open(QIODevice::WriteOnly));
        }
        RunningInstance next(key);
        QCOMPARE(next.start(500), SingleInstance::Start::First);
        QSignalSpy activated(&next, &RunningInstance::activated);
        SingleInstance later(key);
        QCOMPARE(later.start(), SingleInstance::Start::OtherActivated);
        QVERIFY(activated.wait(2000));
    }

    // A program that holds the lock but does not answer (still starting, or
    // hung) is never joined by a second one, and its socket is left alone.
    void lockHolderThatDoesNotAnswerIsNotJoined()
    {
        const QString key = uniqueKey(QStringLiteral("silent"));
        // The holder takes the lock through its own open file, as another
        // program would: the lock is held before the second start begins.
        const QByteArray lockPath = QFile::encodeName(SingleInstance::lockFilePath(key));
        const int holder = ::open(lockPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        QVERIFY(holder >= 0);
        QCOMPARE(::flock(holder, LOCK_EX | LOCK_NB), 0);
        SingleInstance second(key);
        QCOMPARE(second.start(400), SingleInstance::Start::OtherRunning);
        ::close(holder);
        QFile::remove(SingleInstance::lockFilePath(key));
    }
};

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "TestSingleInstance.moc"
