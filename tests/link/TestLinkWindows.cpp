// The port dialog: which ports it lists and in what order, "NULL" when there
// is none, message 51 when the chosen port will not open, and the hint on
// group membership when the user may not open a device.
#include "LinkFixtures.h"
#include "config/Language.h"
#include "config/ProgramDir.h"
#include "config/ui/OkCancelButtons.h"
#include "link/Comm.h"
#include "link/FakeTransport.h"
#include "link/SerialPortList.h"
#include "link/SystemClock.h"
#include "link/VirtualClock.h"
#include "link/ui/ConnectWaitDialog.h"
#include "link/ui/FileListDialog.h"
#include "link/ui/LinkWindows.h"
#include "link/ui/PortDialog.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSerialPort>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QtTest>

#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace {

// A pseudo-terminal that nobody answers: a serial port as far as opening goes.
struct Pty {
    // The master descriptor of the pair, or -1 until it is opened; nobody reads from it, so
    // whatever is written to the port gets no answer.
    int master = -1;
    QString path;
    Pty()
    {
        // The POSIX calls must run in this order: open the master without making it the
        // controlling terminal, then grantpt and unlockpt so the slave side can be opened, and
        // only then ptsname to name it.
        master = ::posix_openpt(O_RDWR | O_NOCTTY);
        ::grantpt(master);
        ::unlockpt(master);
        // The slave's path is the "port" the tests hand to the dialog.
        path = QString::fromLocal8Bit(::ptsname(master));
    }
    // Closing the master releases the pseudo-terminal, so a Pty must outlive every use of its path
    // in the test.
    ~Pty() { ::close(master); }
};

// Returns the combo box's texts in index order, so one QCOMPARE checks both which items are listed
// and in what order; an empty box gives an empty list.
QStringList items(const QComboBox* box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

} // namespace

class TestLinkWindows : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private Q_SLOTS:
    // Runs once for the whole class. Every test works in the temporary program directory with the
    // shipped "chs" language, which is why the window titles below are compared with Chinese text.
    void initTestCase()
    {
        setProgramDir(m_dir.path());
        useShippedLanguage(m_dir.path(), QStringLiteral("chs"));
    }

    // In each row, a must sort before b; portOrder checks both directions, so a pair that compares
    // equal fails.
    void portOrder_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        // Compared as text, "1" comes before "2"; here 2 must come before 10.
        QTest::newRow("numbers as numbers") << "/dev/ttyS2"
                                            << "/dev/ttyS10";
        // The name part decides before the number, so ACM3 comes before S0 even though 3 is
        // greater than 0.
        QTest::newRow("by name first") << "/dev/ttyACM3"
                                       << "/dev/ttyS0";
        QTest::newRow("terminals before devices") << "/dev/pts/12"
                                                  << "/dev/rfcomm0";
        // A name that is the start of another sorts first.
        QTest::newRow("shorter first") << "/dev/ttyUSB"
                                       << "/dev/ttyUSB0";
    }
    void portOrder()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QVERIFY(portNameLess(a, b));
        QVERIFY(!portNameLess(b, a));
    }

    // Of the four candidates, only the two pseudo-terminals open, so the missing path and the
    // plain file are left out. The second pty is also passed as a simulator, so its item gets the
    // SimulatorMarker text in parentheses.
    void listsOnlyPortsThatOpenInOrder()
    {
        Pty first;
        Pty second;
        QTemporaryFile plain;
        QVERIFY(plain.open());
        SystemClock clock;
        Comm comm(clock);
        ScriptedUser user;
        PortDialog dialog(comm, user,
            { second.path, QStringLiteral("/dev/no-such-port"), plain.fileName(), first.path }, { second.path });
        QStringList want{ first.path,
            second.path + QStringLiteral("  (") + programText("SimulatorMarker") + QLatin1Char(')') };
        // The system picks the pty numbers, so the expected order is worked out with the same
        // comparator instead of being fixed.
        if (portNameLess(second.path, first.path))
            want = QStringList{ want[1], want[0] };
        QCOMPARE(items(dialog.portChoice), want);
        QCOMPARE(dialog.portChoice->currentIndex(), 0);
        QVERIFY(dialog.okCancel->ok()->isEnabled());
        // The dialog tries each port by opening it, but the link itself stays closed until a
        // choice is confirmed.
        QVERIFY(!comm.isOpen()); // probing leaves the port closed
        QCOMPARE(dialog.windowTitle(), QStringLiteral("通讯端口设置"));
    }

    // A name missing from the list can be typed into the editable box. Once the text is no longer
    // "NULL", OK is enabled, and accepting opens the port under the typed name.
    void aPortThatIsNotListedCanBeTyped()
    {
        // A symbolic link to a terminal stands for a /dev/serial/by-id name.
        Pty pty;
        QTemporaryDir links;
        // Only the name has to look like a by-id name; the link lives in its own temporary
        // directory.
        const QString byId = links.filePath(QStringLiteral("usb-Maker_Adapter_A1B2-if00-port0"));
        QVERIFY(QFile::link(pty.path, byId));
        SystemClock clock;
        Comm comm(clock);
        ScriptedUser user;
        PortDialog dialog(comm, user, { QStringLiteral("/dev/no-such-port") }, {});
        QVERIFY(!dialog.okCancel->ok()->isEnabled()); // "NULL" is not a port
        QVERIFY(dialog.portChoice->isEditable());
        dialog.portChoice->setEditText(byId);
        QVERIFY(dialog.okCancel->ok()->isEnabled());
        dialog.okCancel->ok()->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(comm.isOpen());
        // The name is kept as typed and is not resolved to the pty's path.
        QCOMPARE(comm.portName(), byId);
        comm.closePort();
    }

    // Item text is the path, two spaces, and in parentheses either the device id or the simulator
    // marker followed by the simulator's id.
    void namesBesideThePortsTellThemApart()
    {
        Pty adapter;
        Pty simulator;
        SystemClock clock;
        Comm comm(clock);
        ScriptedUser user;
        const QMap<QString, QString> simulatorIds{ { simulator.path, QStringLiteral("U02012080001") } };
        const QMap<QString, QString> deviceIds{ { adapter.path, QStringLiteral("usb-Maker_Adapter_A1B2-if00") } };
        PortDialog dialog(
            comm, user, { adapter.path, simulator.path }, { simulator.path }, nullptr, simulatorIds, deviceIds);
        const QStringList texts = items(dialog.portChoice);
        QVERIFY(texts.contains(adapter.path + QStringLiteral("  (usb-Maker_Adapter_A1B2-if00)")));
        QVERIFY(texts.contains(simulator.path + QStringLiteral("  (模拟仪器 U02012080001)")));
        // Choosing a listed item opens its device, whatever its text says.
        dialog.portChoice->setCurrentIndex(
            static_cast<int>(texts.indexOf(simulator.path + QStringLiteral("  (模拟仪器 U02012080001)"))));
        // The device opened is the one behind the chosen index, not a name parsed from its text.
        dialog.okCancel->ok()->click();
        QCOMPARE(comm.portName(), simulator.path);
        comm.closePort();
    }

    // When no candidate opens, the box holds the single item "NULL" and OK is disabled. No
    // permission refusal happened, so the hint stays hidden.
    void noPortGivesNull()
    {
        SystemClock clock;
        Comm comm(clock);
        ScriptedUser user;
        PortDialog dialog(comm, user, { QStringLiteral("/dev/no-such-port") }, {});
        QCOMPARE(items(dialog.portChoice), QStringList{ QStringLiteral("NULL") });
        QVERIFY(!dialog.okCancel->ok()->isEnabled());
        QVERIFY(dialog.permissionHint->isHidden());
    }

    // The port opened when it was probed and is taken only afterwards, so the failure comes at
    // confirmation: message 51 with the error caption and icon, the dialog rejected and the link
    // closed. Once the other owner lets go, confirming again succeeds.
    void aPortHeldByAnotherProgramShowsMessage51()
    {
        Pty pty;
        SystemClock clock;
        Comm comm(clock);
        ScriptedUser user;
        PortDialog dialog(comm, user, { pty.path }, {});
        QSerialPort other;
        other.setPortName(pty.path);
        QVERIFY(other.open(QIODevice::ReadWrite)); // taken after the probing
        dialog.confirmChoice();
        QCOMPARE(user.messages, QList<Msg>{ Msg::PortOpenFailed });
        QCOMPARE(user.captions, QList<Msg>{ Msg::CommunicationErrorCaption });
        QCOMPARE(user.icons, QList<MessageIcon>{ MessageIcon::Error });
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(!comm.isOpen());
        other.close();
        dialog.confirmChoice();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(comm.isOpen());
        QCOMPARE(comm.portName(), pty.path);
    }

    // The inner scope destroys the first dialog before the second one is built. Refused at
    // probing, the port is not listed and the hint names the group. Refused only at confirmation,
    // the group goes into a message text instead.
    void missingPermissionExplainsTheGroup()
    {
        VirtualClock clock;
        FakeTransport port(clock);
        ScriptedUser user;
        {
            port.setOpenFailure(OpenFailure::NoPermission, QStringLiteral("dialout"));
            PortDialog dialog(port, user, { QStringLiteral("/dev/ttyUSB0") }, {});
            QCOMPARE(items(dialog.portChoice), QStringList{ QStringLiteral("NULL") });
            QVERIFY(!dialog.permissionHint->isHidden());
            QVERIFY(dialog.permissionHint->text().contains(QStringLiteral("dialout")));
        }
        port.setOpenFailure(OpenFailure::None);
        PortDialog dialog(port, user, { QStringLiteral("/dev/ttyUSB0") }, {});
        port.setOpenFailure(OpenFailure::NoPermission, QStringLiteral("uucp"));
        dialog.confirmChoice();
        QCOMPARE(user.texts.size(), 1);
        QVERIFY(user.texts[0].contains(QStringLiteral("uucp")));
        QCOMPARE(user.captions, QList<Msg>{ Msg::CommunicationErrorCaption });
        // The group is told once a run; a second refusal says only that the
        // port could not be opened.
        dialog.confirmChoice();
        QCOMPARE(user.captions.size(), 2);
        QVERIFY(!user.texts.value(1).contains(QStringLiteral("uucp")));
    }

    // With nothing selected, confirming only warns. After that, only selected rows count, never
    // the row that merely has focus: one description is asked per selected file, and the group
    // carries the file numbers (3), not the row index (1).
    void theFileListTakesTheSelectedFiles()
    {
        ScriptedUser user;
        ScriptedDownload answers;
        FileListDialog list(user, answers);
        list.setItems(
            { { 0, QStringLiteral("P1.SET") }, { 3, QStringLiteral("W1.WAV") }, { 7, QStringLiteral("RUN.ATH") } });
        list.confirmChoice();
        QCOMPARE(user.messages, QList<Msg>{ Msg::ChooseFilesToDownload });
        QCOMPARE(user.captions, QList<Msg>{ Msg::WarningCaption });

        // W1 selected, then the focus moved to RUN without selecting it.
        list.fileList->item(1)->setSelected(true);
        list.fileList->setCurrentItem(list.fileList->item(2), QItemSelectionModel::NoUpdate);
        list.confirmChoice();
        QCOMPARE(answers.asked, QStringList{ QStringLiteral("description W1.WAV") });
        QCOMPARE(list.group().numbers, QList<int>{ 3 });
        QCOMPARE(list.result(), int(QDialog::Accepted));

        // The same items again keep the list (and its selection) as it was.
        list.setItems(
            { { 0, QStringLiteral("P1.SET") }, { 3, QStringLiteral("W1.WAV") }, { 7, QStringLiteral("RUN.ATH") } });
        QVERIFY(list.fileList->item(1)->isSelected());
        // A different item list replaces the rows.
        list.setItems({ { 0, QStringLiteral("P1.SET") } });
        QCOMPARE(list.fileList->count(), 1);
    }

    // Escape and close() both leave the window open, and close() returns false because the close
    // is refused; only closeConnectWindow hides it.
    void theConnectWindowClosesOnlyWhenTold()
    {
        ScriptedUser user;
        QWidget main;
        LinkWindows windows(user, &main);
        ConnectWaitDialog* w = windows.connectWindow();
        QCOMPARE(w->windowTitle(), QStringLiteral("端口连接"));
        windows.showConnectWindow();
        QVERIFY(w->isVisible());
        QTest::keyClick(w, Qt::Key_Escape);
        QVERIFY(w->isVisible());
        QVERIFY(!w->close());
        QVERIFY(w->isVisible());
        windows.closeConnectWindow();
        QVERIFY(!w->isVisible());
    }
};

// QTEST_MAIN, not the GUI-less variant, because these tests create widgets, which need an
// application object.
QTEST_MAIN(TestLinkWindows)
#include "TestLinkWindows.moc"
