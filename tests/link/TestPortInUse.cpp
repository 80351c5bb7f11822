// A serial port that another program holds is reported as in use, and a
// port this program holds cannot be opened by another one. Pseudo-terminals
// stand in for the serial devices.
#include "link/Comm.h"
#include "link/SerialPortList.h"
#include "link/VirtualClock.h"

#include <QProcess>
#include <QtTest>

#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace {

// A pseudo-terminal: its master side kept here, its device path for the port.
struct PseudoTerminalPair {
    int master = -1;
    QString path;
    PseudoTerminalPair()
    {
        master = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0)
            return;
        if (const char* name = ::ptsname(master))
            path = QString::fromLocal8Bit(name);
    }
    ~PseudoTerminalPair()
    {
        if (master >= 0)
            ::close(master);
    }
};

QString holderPath()
{
    return qEnvironmentVariable("TAVRINE_BIN_DIR") + QStringLiteral("/port_holder");
}

} // namespace

class TestPortInUse : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The other program: a second copy of this one, or a terminal program
    // that locks the device the common way (flock) and knows nothing of
    // lock files.
    void portHeldByAnotherProgramIsInUse_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("arguments"); // the device path is put in for "%1"
        QTest::newRow("this program") << holderPath() << QStringList{ "%1" };
        QTest::newRow("a program locking the device")
            << "flock" << QStringList{ "-n", "%1", "-c", "echo open; exec cat" };
    }
    void portHeldByAnotherProgramIsInUse()
    {
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        PseudoTerminalPair pty;
        QVERIFY(!pty.path.isEmpty());
        arguments.replaceInStrings(QStringLiteral("%1"), pty.path);
        QProcess holder;
        holder.start(program, arguments);
        QVERIFY(holder.waitForReadyRead(10000));
        QCOMPARE(holder.readLine().trimmed(), QByteArray("open"));

        VirtualClock clock;
        Comm comm(clock);
        const QList<PortProbe> probes = probePorts(comm, { pty.path });
        QCOMPARE(probes.size(), 1);
        QVERIFY(!probes.first().openable);
        QCOMPARE(probes.first().failure, OpenFailure::InUse);
        QVERIFY(!comm.isOpen());

        holder.closeWriteChannel();
        QVERIFY(holder.waitForFinished(10000));
        // Once the other program has let it go, the port opens.
        comm.setPortName(pty.path);
        QVERIFY(comm.openPort());
        comm.closePort();
    }

    // Also a program that knows nothing of lock files cannot open a port
    // while this program holds it (the administrator can).
    void portHeldHereCannotBeOpenedElsewhere()
    {
        if (::geteuid() == 0)
            QSKIP("the administrator may open a port held exclusively");
        PseudoTerminalPair pty;
        QVERIFY(!pty.path.isEmpty());
        VirtualClock clock;
        Comm comm(clock);
        comm.setPortName(pty.path);
        QVERIFY(comm.openPort());
        QProcess other;
        other.start(QStringLiteral("sh"),
            { QStringLiteral("-c"), QStringLiteral("exec 3<>\"$1\""), QStringLiteral("sh"), pty.path });
        QVERIFY(other.waitForFinished(10000));
        QVERIFY(other.exitCode() != 0);
        comm.closePort();
        other.start(QStringLiteral("sh"),
            { QStringLiteral("-c"), QStringLiteral("exec 3<>\"$1\""), QStringLiteral("sh"), pty.path });
        QVERIFY(other.waitForFinished(10000));
        QCOMPARE(other.exitCode(), 0);
    }
};

QTEST_GUILESS_MAIN(TestPortInUse)
#include "TestPortInUse.moc"
