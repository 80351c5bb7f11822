// The questions of the windows: Enter answers Yes where Yes goes on with
// what the user has just asked for, and No where Yes would destroy something.
#include "config/Language.h"
#include "config/ui/MessageBoxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

class TestMessageBoxes : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void enterGivesThePresetAnswer_data()
    {
        QTest::addColumn<bool>("goOn");
        QTest::addColumn<bool>("answer");
        QTest::newRow("a question that destroys: No") << false << false;
        QTest::newRow("a question that goes on: Yes") << true << true;
    }
    void enterGivesThePresetAnswer()
    {
        QFETCH(bool, goOn);
        QFETCH(bool, answer);
        MessageBoxes boxes;
        bool asked = false;
        QTimer::singleShot(0, [&asked] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            asked = true;
            QTest::keyClick(box, Qt::Key_Return);
        });
        const UserText question(Msg::AnalysisFinishedShowResults);
        const bool yes
            = goOn ? boxes.askToGoOn(question, Msg::ConfirmCaption) : boxes.askYesNo(question, Msg::ConfirmCaption);
        QVERIFY(asked);
        QCOMPARE(yes, answer);
    }
};

QTEST_MAIN(TestMessageBoxes)
#include "TestMessageBoxes.moc"
