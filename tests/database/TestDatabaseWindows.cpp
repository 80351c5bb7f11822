// The database windows driven through their named controls, on the
// offscreen platform.
#include "DatabaseFixture.h"

#include "config/Language.h"
#include "config/ProgramDir.h"
#include "database/DatabaseMessages.h"
#include "database/FilterZoneStore.h"
#include "database/WorkpieceStore.h"
#include "database/ui/FileDescriptionDialog.h"
#include "database/ui/FilterZonesDialog.h"
#include "database/ui/SaveFileDialog.h"
#include "database/ui/StoredFilesDialog.h"
#include "database/ui/WorkpieceChoiceDialog.h"
#include "database/ui/WorkpieceEditDialog.h"
#include "database/ui/WorkpiecesDialog.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

using Msgs = QList<Msg>;

namespace {

void click(QWidget* window, const char* name)
{
    auto* b = window->findChild<QPushButton*>(QString::fromLatin1(name));
    QVERIFY2(b, name);
    b->click();
}

// Types `text` into `w` key by key, also characters beyond ASCII.
void typeText(QWidget* w, const QString& text)
{
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

void addWorkpiece(DatabaseFixture& f, const QString& id, const QString& diameter = QStringLiteral("1200.50"))
{
    PartInfoRecord r;
    r[PartField::PartID] = id;
    r[PartField::PartName] = QStringLiteral("罐 ") + id;
    r[PartField::Diameter] = diameter;
    r[PartField::Height] = QStringLiteral("9000");
    QVERIFY(WorkpieceStore(f.data, f.ui).save(PartEditMode::Add, r));
}

} // namespace

class TestDatabaseWindows : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void saveDialogShowsTheFileAndConfirms()
    {
        SaveFileDialog d(QStringLiteral("2024-05-06"), QStringLiteral("FILE1.WAV"), QStringLiteral("焊缝"));
        QCOMPARE(d.findChild<QLabel*>(QStringLiteral("lData1"))->text(), QStringLiteral("2024-05-06"));
        QCOMPARE(d.findChild<QLabel*>(QStringLiteral("lData2"))->text(), QStringLiteral("FILE1.WAV"));
        QCOMPARE(d.findChild<QLabel*>(QStringLiteral("lData3"))->text(), QStringLiteral("焊缝"));
        click(&d, "btnYes");
        QCOMPARE(d.result(), int(QDialog::Accepted));
    }

    void fileMemo_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("memo");
        QTest::addColumn<Msgs>("messages");
        QTest::newRow("empty stays open") << "" << false << "" << Msgs{ Msg::DescriptionEmpty };
        QTest::newRow("text") << "罐体 A'1" << true << "罐体 A'1" << Msgs{};
        QTest::newRow("cut at 16 characters") << "ABCDEFGHIJKLMNOPQRS" << true << "ABCDEFGHIJKLMNOP" << Msgs{};
    }
    void fileMemo()
    {
        QFETCH(QString, typed);
        QFETCH(Msgs, messages);
        SilentInteraction ui;
        FileDescriptionDialog d(ui, QStringLiteral("FILE1.WAV"));
        QCOMPARE(d.EditMemo->text(), QStringLiteral("FILE1.WAV"));
        d.EditMemo->clear();
        for (QChar c : typed) // as typed: the field takes no more than its limit
            QTest::sendKeyEvent(QTest::Click, d.EditMemo, Qt::Key_unknown, QString(c), Qt::NoModifier);
        click(&d, "btnYes");
        QTEST(d.result() == QDialog::Accepted, "accepted");
        QTEST(d.memo(), "memo");
        QCOMPARE(ui.messages, messages);
    }

    void longLabelIsKeptWhole()
    {
        // Grouped labels of the 4096-file instruments are longer than what may be typed.
        SilentInteraction ui;
        const QString label = QStringLiteral("512---WELD1   .WAV");
        FileDescriptionDialog d(ui, label);
        QCOMPARE(d.EditMemo->text(), label);
        d.EditMemo->end(false);
        QTest::keyClicks(d.EditMemo, QStringLiteral("X"));
        QCOMPARE(d.EditMemo->text(), label);
        QTest::keyClick(d.EditMemo, Qt::Key_Backspace);
        QCOMPARE(d.EditMemo->text(), label.chopped(1));
        click(&d, "btnYes");
        QCOMPARE(d.memo(), label.chopped(1));
    }

    void partSelectionNeedsAChoice()
    {
        DatabaseFixture f;
        QVERIFY(f.open());
        addWorkpiece(f, QStringLiteral("T2"));
        addWorkpiece(f, QStringLiteral("T1"));
        WorkpieceChoiceDialog d(f.data, f.ui);
        QCOMPARE(d.lsbPart->count(), 2);
        QCOMPARE(d.lsbPart->item(0)->text(), QStringLiteral("T1"));
        click(&d, "btnYes");
        QCOMPARE(f.ui.messages, Msgs{ Msg::ChooseWorkpiece });
        QVERIFY(d.chosenPart().isEmpty());
        d.lsbPart->setCurrentRow(1);
        click(&d, "btnYes");
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(d.chosenPart(), QStringLiteral("T2"));
    }

    void databaseWindowFiltersAndRecallsByDoubleClick()
    {
        DatabaseFixture f;
        QVERIFY(f.open());
        f.store(QStringLiteral("P1.SET"));
        f.store(QStringLiteral("W1.WAV"), "wave", QStringLiteral("说明"));
        f.store(QStringLiteral("W2.WAV"));
        StoredFilesDialog w(f.data, f.ui);
        QCOMPARE(w.DBGData->rowCount(), 3);
        for (int c : { StoredFilesDialog::ColFileID, StoredFilesDialog::ColInsID, StoredFilesDialog::ColReceivedPack })
            QVERIFY(w.DBGData->isColumnHidden(c));
        QCOMPARE(w.DBGData->horizontalHeaderItem(StoredFilesDialog::ColInsID)->text(), QStringLiteral("仪器编号"));
        QCOMPARE(w.DBGData->item(0, StoredFilesDialog::ColDate)->text(), QStringLiteral("2024-05-06"));

        w.cbxSort->setCurrentIndex(SortByFileExt);
        Q_EMIT w.cbxSort->activated(SortByFileExt);
        QCOMPARE(w.DBGData->item(0, StoredFilesDialog::ColFileExt)->text(), QStringLiteral("SET"));
        w.cbxFileType->setCurrentIndex(FilterWav);
        Q_EMIT w.cbxFileType->activated(FilterWav);
        QCOMPARE(w.DBGData->rowCount(), 2);
        QCOMPARE(w.cbxSort->currentIndex(), int(SortByFileId));

        Q_EMIT w.DBGData->cellDoubleClicked(0, StoredFilesDialog::ColFileName);
        QCOMPARE(w.result(), int(QDialog::Accepted));
        const CachedFile* rec = f.data.cacheList().current();
        QCOMPARE(rec->fullName(), QStringLiteral("W1.WAV"));
        QCOMPARE(rec->Explain, QStringLiteral("说明"));
        QCOMPARE(rec->ReceivedPack, QByteArray("wave"));
    }

    void databaseWindowDeletesTheSelectedRow()
    {
        DatabaseFixture f;
        QVERIFY(f.open());
        f.store(QStringLiteral("P1.SET"));
        f.store(QStringLiteral("W1.WAV"));
        StoredFilesDialog w(f.data, f.ui);
        w.DBGData->selectRow(1);
        click(&w, "btnDelete");
        QCOMPARE(w.DBGData->rowCount(), 1);
        QCOMPARE(w.DBGData->item(0, StoredFilesDialog::ColFileName)->text(), QStringLiteral("P1"));
        click(&w, "btnDeleteAll");
        QCOMPARE(w.DBGData->rowCount(), 0);
        click(&w, "btnRecall");
        QCOMPARE(f.ui.messages.last(), Msg::NothingToRecall);
    }

    // An empty workpiece table: one empty list row, the detail shows only
    // the number's caption, and delete says there is nothing to delete.
    void workpieceWindowWithoutWorkpieces()
    {
        DatabaseFixture f;
        QVERIFY(f.open());
        WorkpiecesDialog w(f.data, f.ui);
        QCOMPARE(w.SGPartInfo->rowCount(), 1);
        QVERIFY(!w.SGPartInfo->item(0, 0));
        QCOMPARE(w.SGPartInfoFull->rowCount(), 1);
        QCOMPARE(w.SGPartInfoFull->item(0, 0)->text(), MessageTable(Msg::WorkpieceNumberTitle));
        click(&w, "stbDelete");
        QCOMPARE(f.ui.messages, Msgs{ Msg::NothingToDelete });
        QVERIFY(f.ui.texts.isEmpty());
    }

    void workpieceWindowShowsTheSelectedRecordAndDeletesIt()
    {
        DatabaseFixture f;
        QVERIFY(f.open());
        addWorkpiece(f, QStringLiteral("A1"));
        addWorkpiece(f, QStringLiteral("B2"), QStringLiteral("约 12 m"));
        WorkpiecesDialog w(f.data, f.ui);
        QCOMPARE(w.SGPartInfo->rowCount(), 2);
        QCOMPARE(w.SGPartInfoFull->rowCount(), int(PartField::Count));
        QCOMPARE(w.SGPartInfoFull->item(PartField::Diameter, 1)->text(), QStringLiteral("1200.5"));
        w.SGPartInfo->setCurrentCell(1, 0);
        QCOMPARE(w.SGPartInfoFull->item(PartField::PartID, 1)->text(), QStringLiteral("B2"));
        QCOMPARE(w.SGPartInfoFull->item(PartField::Diameter, 1)->text(), QStringLiteral("约 12 m"));
        click(&w, "stbDelete");
        QCOMPARE(f.ui.texts, QStringList{ MessageTable(Msg::DeleteWorkpieceQuestion) });
        QCOMPARE(w.SGPartInfo->rowCount(), 1);
        QCOMPARE(w.SGPartInfo->item(0, 0)->text(), QStringLiteral("A1"));
    }

    // Zones are inserted as a row carrying the next number and stored when
    // the user leaves the row; an untouched or cancelled row is not stored.
    void filterWindowInsertsZones()
    {
        DatabaseFixture f;
        QVERIFY(f.open());
        addWorkpiece(f, QStringLiteral("T1"));
        FilterZonesDialog w(f.data, f.ui);
        QVERIFY(!w.btnInsert->isEnabled());
        Q_EMIT w.cmbPartID->activated(0);
        QVERIFY(w.btnInsert->isEnabled());

        click(&w, "btnInsert");
        QCOMPARE(w.grid->rowCount(), 1);
        QCOMPARE(w.grid->item(0, FilterZonesDialog::ColIndex)->text(), QStringLiteral("1"));
        w.grid->item(0, FilterZonesDialog::ColCode)->setText(QStringLiteral("底板"));
        w.grid->item(0, FilterZonesDialog::ColThickness)->setText(QStringLiteral("8.5"));
        click(&w, "btnRefresh");
        QCOMPARE(w.zones().size(), 1);
        QCOMPARE(w.zones().first().Index, 1);
        QCOMPARE(w.zones().first().Thickness, std::optional<double>(8.5));

        click(&w, "btnInsert");
        QCOMPARE(w.grid->item(0, FilterZonesDialog::ColIndex)->text(), QStringLiteral("2"));
        w.grid->item(0, FilterZonesDialog::ColCode)->setText(QStringLiteral("not kept"));
        click(&w, "btnCancel");
        click(&w, "btnInsert");
        click(&w, "btnRefresh");
        QCOMPARE(FilterZoneStore(f.data, f.ui).zones(QStringLiteral("T1")).size(), 1);

        // Editing a stored zone writes it at once.
        w.grid->item(0, FilterZonesDialog::ColWidth)->setText(QStringLiteral("1500"));
        QCOMPARE(FilterZoneStore(f.data, f.ui).zones(QStringLiteral("T1")).first().Width, std::optional<double>(1500));
    }

    // After Insert the typing goes into the new row's first cell, not to the
    // button; a new row left empty is dropped only when the user agrees.
    void filterWindowNewRowTakesTheTypingAndAsksBeforeDropping()
    {
        DatabaseFixture f;
        QVERIFY(f.open());
        addWorkpiece(f, QStringLiteral("T1"));
        FilterZonesDialog w(f.data, f.ui);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        Q_EMIT w.cmbPartID->activated(0);
        QTest::mouseClick(w.btnInsert, Qt::LeftButton);
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus);
        QVERIFY(w.grid->isAncestorOf(focus));
        typeText(focus, QStringLiteral("底板"));
        QTest::keyClick(focus, Qt::Key_Return);
        QTRY_COMPARE(w.grid->item(0, FilterZonesDialog::ColCode)->text(), QStringLiteral("底板"));
        QTest::mouseClick(w.btnRefresh, Qt::LeftButton);
        QCOMPARE(w.zones().size(), 1);
        QVERIFY(f.ui.texts.isEmpty());

        f.ui.answerYes = false;
        QTest::mouseClick(w.btnInsert, Qt::LeftButton);
        QTest::mouseClick(w.btnRefresh, Qt::LeftButton);
        QCOMPARE(f.ui.texts, QStringList{ ProgramText("DropEmptyZoneQuestion") });
        QVERIFY(w.hasPendingRow());
        QCOMPARE(w.grid->rowCount(), 2);
        QVERIFY(w.grid->isAncestorOf(QApplication::focusWidget()));
        w.close();
        QVERIFY(w.isVisible());

        f.ui.answerYes = true;
        QTest::mouseClick(w.btnRefresh, Qt::LeftButton);
        QVERIFY(!w.hasPendingRow());
        QCOMPARE(w.grid->rowCount(), 1);
        QCOMPARE(FilterZoneStore(f.data, f.ui).zones(QStringLiteral("T1")).size(), 1);
    }

    // The workpiece windows in each shipped language: every field the detail
    // grid shows is in the edit dialog under the same name, and the list's
    // headings are shown whole.
    void workpieceWindowsInEachLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("eng") << "eng";
        QTest::newRow("chs") << "chs";
    }
    void workpieceWindowsInEachLanguage()
    {
        QFETCH(QString, language);
        const QString dir = ProgramDir();
        const QString previous = LanguageName();
        SetProgramDir(qEnvironmentVariable("TAVRINE_SOURCE_DIR") + QStringLiteral("/resources/"));
        SetLanguage(language);
        LoadMessages(language);
        DatabaseFixture f;
        QVERIFY(f.open());
        addWorkpiece(f, QStringLiteral("T1"));
        {
            WorkpieceStore store(f.data, f.ui);
            WorkpieceEditDialog form(store, PartEditMode::Add, PartInfoRecord{});
            for (int field = 0; field < PartField::Count; ++field) {
                const QString editName = field == PartField::LSQingkuang ? QStringLiteral("MLSQingkuang")
                                                                         : form.edits[field]->objectName();
                auto* label = form.findChild<QLabel*>(QStringLiteral("Label") + editName.mid(1));
                QVERIFY2(label, qPrintable(editName));
                QString caption = label->text();
                caption.remove(QStringLiteral("(*)"));
                QCOMPARE(caption, MessageTable(PartInfoCaptionMessage(field)));
            }
            WorkpiecesDialog window(f.data, f.ui);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            QHeaderView* header = window.SGPartInfo->horizontalHeader();
            for (int c = 0; c < window.SGPartInfo->columnCount(); ++c) {
                const QString title = window.SGPartInfo->horizontalHeaderItem(c)->text();
                QVERIFY2(
                    header->sectionSize(c) >= header->fontMetrics().horizontalAdvance(title) + 8, qPrintable(title));
            }
        }
        SetLanguage(previous);
        SetProgramDir(dir);
        LoadMessages(previous);
    }

    // Add opens with empty fields whatever workpiece is shown; Change opens
    // with the shown one, and a field taking the focus has its text
    // selected, so typing replaces it.
    void workpieceEditStartsRight()
    {
        DatabaseFixture f;
        QVERIFY(f.open());
        addWorkpiece(f, QStringLiteral("T1"));
        WorkpiecesDialog window(f.data, f.ui);
        QStringList seen;
        auto inspect = [&seen](const char* typing) {
            QTimer::singleShot(0, [&seen, typing] {
                auto* form = qobject_cast<WorkpieceEditDialog*>(QApplication::activeModalWidget());
                if (!form)
                    return;
                QVERIFY(QTest::qWaitForWindowActive(form));
                seen << form->edits[PartField::PartID]->text() + QLatin1Char('|')
                        + form->edits[PartField::PartName]->text();
                QLineEdit* name = form->edits[PartField::PartName];
                name->setFocus(Qt::MouseFocusReason);
                QTest::qWait(20);
                typeText(name, QString::fromUtf8(typing));
                seen << name->text();
                form->reject();
            });
        };
        inspect("new");
        click(&window, "stbAdd");
        inspect("罐 B");
        click(&window, "stbChange");
        QCOMPARE(seen, (QStringList{ "|", "new", "T1|罐 T1", "罐 B" }));
    }

    // The edit dialog's refusals carry a caption of their own, not that of
    // the delete message.
    void workpieceRefusalsCarryTheInformationCaption()
    {
        struct CaptionRecorder : SilentInteraction {
            QList<Msg> captions;
            void showMessage(Msg textMsg, Msg captionMsg, MessageIcon icon) override
            {
                SilentInteraction::showMessage(textMsg, captionMsg, icon);
                captions << captionMsg;
            }
        } ui;
        DatabaseFixture f;
        QVERIFY(f.open());
        addWorkpiece(f, QStringLiteral("T1"));
        WorkpieceStore store(f.data, ui);
        PartInfoRecord r = *store.find(QStringLiteral("T1"));
        QVERIFY(!store.save(PartEditMode::Add, r));
        r[PartField::PartName].clear();
        QVERIFY(!store.save(PartEditMode::Add, r));
        QCOMPARE(ui.messages, (Msgs{ Msg::WorkpieceNumberExists, Msg::WorkpieceFieldsRequired }));
        QCOMPARE(ui.captions, (Msgs{ Msg::InformationCaption, Msg::InformationCaption }));
    }
};

QTEST_MAIN(TestDatabaseWindows)
#include "TestDatabaseWindows.moc"
