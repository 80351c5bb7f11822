// A busy window stays while the work it stands for runs: the user's close
// and Escape only ask for a cancel, and the work takes the window away.
#include "config/ui/BusyDialog.h"

#include <QCloseEvent>
#include <QSignalSpy>
#include <QtTest>

class TestBusyDialog : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void userCannotCloseItButAsksForACancel()
    {
        BusyDialog w;
        QSignalSpy cancelled(&w, &BusyDialog::cancelled);
        w.show();

        QCloseEvent byUser;
        QApplication::sendEvent(&w, &byUser);
        QVERIFY(!byUser.isAccepted());
        QTest::keyClick(&w, Qt::Key_Escape);
        QVERIFY(w.isVisible());
        QCOMPARE(cancelled.count(), 2);

        // The work has stopped: the window goes, and a close now is no cancel.
        w.finish();
        QVERIFY(!w.isVisible());
        QCloseEvent afterwards;
        QApplication::sendEvent(&w, &afterwards);
        QVERIFY(afterwards.isAccepted());
        QCOMPARE(cancelled.count(), 2);

        // Shown for the next piece of work, it holds again.
        w.show();
        QCloseEvent again;
        QApplication::sendEvent(&w, &again);
        QVERIFY(!again.isAccepted());
        QCOMPARE(cancelled.count(), 3);
    }
};

QTEST_MAIN(TestBusyDialog)
#include "TestBusyDialog.moc"
