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

// Clicks the push button with the given object name. When there is no such button, QVERIFY2 fails
// with that name as the message and returns from this helper only, so the calling test goes on.
void click(QWidget* window, const char* name)
{
    auto* b = window->findChild<QPushButton*>(QString::fromLatin1(name));
    QVERIFY2(b, name);
    b->click();
}

// Types `text` into `w` key by key, also characters beyond ASCII.
void typeText(QWidget* w, const QString& text)
{
    // Each character goes out as its own click with Qt::Key_unknown and the character as event
    // text, so characters that have no Qt key code, such as Chinese ones, still reach the widget.
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Saves a workpiece in Add mode with a number, a name built from id, a diameter and a height. The
// default diameter "1200.50" is shown later as "1200.5".
void addWorkpiece(DatabaseFixture& f, const QString& id, const QString& diameter = QStringLiteral("1200.50"))
{
    WorkpieceRecord r;
    r[WorkpieceField::Number] = id;
    r[WorkpieceField::Name] = QStringLiteral("罐 ") + id;
    r[WorkpieceField::Diameter] = diameter;
    r[WorkpieceField::Height] = QStringLiteral("9000");
    // A failed save fails the test inside this helper only; the caller still goes on.
    QVERIFY(WorkpieceStore(f.data).save(WorkpieceEditMode::Add, r));
}

} // namespace

// Most tests open a fresh DatabaseFixture and drive a dialog through named buttons or public
// members. They check what the fixture's ui recorded, with ui.messages holding message codes,
// ui.texts the questions asked and ui.answerYes the reply given, and what reached the database.
class TestDatabaseWindows : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once before every other slot of this class.
    void initTestCase() { SKIP_WITHOUT_TEST_DATABASE(); }

    void saveDialogShowsTheFileAndConfirms()
    {
        // The three texts appear unchanged, in the order passed, in labels lData1, lData2 and
        // lData3.
        SaveFileDialog d(QStringLiteral("2024-05-06"), QStringLiteral("FILE1.WAV"), QStringLiteral("焊缝"));
        QCOMPARE(d.findChild<QLabel*>(QStringLiteral("lData1"))->text(), QStringLiteral("2024-05-06"));
        QCOMPARE(d.findChild<QLabel*>(QStringLiteral("lData2"))->text(), QStringLiteral("FILE1.WAV"));
        QCOMPARE(d.findChild<QLabel*>(QStringLiteral("lData3"))->text(), QStringLiteral("焊缝"));
        click(&d, "btnYes");
        QCOMPARE(d.result(), int(QDialog::Accepted));
    }

    // Rows give what is typed into the emptied note field, whether OK accepts, the memo reported,
    // and the messages shown: empty text is refused with DescriptionEmpty, and 19 letters are cut
    // to the first 16 while typing.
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
        // A local SilentInteraction records the messages, because this dialog needs no database.
        SilentInteraction ui;
        FileDescriptionDialog d(ui, QStringLiteral("FILE1.WAV"));
        // The field starts out holding the file label given to the constructor, so it is cleared
        // before typing.
        QCOMPARE(d.noteEdit->text(), QStringLiteral("FILE1.WAV"));
        d.noteEdit->clear();
        for (QChar c : typed) // as typed: the field takes no more than its limit
            QTest::sendKeyEvent(QTest::Click, d.noteEdit, Qt::Key_unknown, QString(c), Qt::NoModifier);
        click(&d, "btnYes");
        // QTEST compares against the named column of the current row.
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
        QCOMPARE(d.noteEdit->text(), label);
        // Moves the cursor to the end without selecting, so a typed key would be appended rather
        // than replace a selection.
        d.noteEdit->end(false);
        QTest::keyClicks(d.noteEdit, QStringLiteral("X"));
        // The 18-character label is already past the 16 that may be typed, so the field takes no
        // new character.
        QCOMPARE(d.noteEdit->text(), label);
        // Deleting still works, and OK then reports all 17 remaining characters as the memo.
        QTest::keyClick(d.noteEdit, Qt::Key_Backspace);
        QCOMPARE(d.noteEdit->text(), label.chopped(1));
        click(&d, "btnYes");
        QCOMPARE(d.memo(), label.chopped(1));
    }

    void partSelectionNeedsAChoice()
    {
        DatabaseFixture f;
        QVERIFY(f.open());
        // T2 is added before T1, yet the list shows T1 first, so the dialog lists the workpieces
        // in order of their numbers.
        addWorkpiece(f, QStringLiteral("T2"));
        addWorkpiece(f, QStringLiteral("T1"));
        WorkpieceChoiceDialog d(f.data, f.ui);
        QCOMPARE(d.workpieceList->count(), 2);
        QCOMPARE(d.workpieceList->item(0)->text(), QStringLiteral("T1"));
        click(&d, "btnYes");
        // OK with no row current shows ChooseWorkpiece, and chosenPart stays empty.
        QCOMPARE(f.ui.messages, Msgs{ Msg::ChooseWorkpiece });
        QVERIFY(d.chosenPart().isEmpty());
        // After the sorting, row 1 is T2.
        d.workpieceList->setCurrentRow(1);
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
        f.store(QStringLiteral("RUN.ATH"), "run", QStringLiteral("T-7"));
        // Four stored files, one SET, two WAV and one ATH. The cells below show the date and
        // instrument that the fixture's store gives every file.
        StoredFilesDialog w(f.data, f.cache, f.ui);
        QCOMPARE(w.fileGrid->model()->rowCount(), 4);
        // The file-number column stays in the model but is hidden from view.
        QVERIFY(w.fileGrid->isColumnHidden(StoredFilesDialog::ColFileNumber));
        QCOMPARE(w.fileGrid->model()->headerData(StoredFilesDialog::ColInstrument, Qt::Horizontal).toString(),
            programText("StoredInstrumentTitle"));
        QCOMPARE(w.cellText(0, StoredFilesDialog::ColDate), QStringLiteral("2024-05-06"));
        QCOMPARE(w.cellText(0, StoredFilesDialog::ColInstrument), QStringLiteral("U02012345678"));
        // The note stored with RUN.ATH shows in the workpiece column, while W1.WAV's note does
        // not.
        QCOMPARE(w.cellText(3, StoredFilesDialog::ColWorkpiece), QStringLiteral("T-7"));
        QCOMPARE(w.cellText(1, StoredFilesDialog::ColWorkpiece), QString());

        // Setting the index alone does not re-sort. QComboBox emits activated only on a user's
        // choice, so the test emits it by hand.
        w.sortBox->setCurrentIndex(SortByFileExt);
        Q_EMIT w.sortBox->activated(SortByFileExt);
        QCOMPARE(w.cellText(0, StoredFilesDialog::ColExtension), QStringLiteral("ATH"));
        // A heading clicked twice sorts by its column backwards.
        QHeaderView* header = w.fileGrid->horizontalHeader();
        // Setting the sort indicator re-sorts the grid by that column; descending then puts W2
        // first.
        header->setSortIndicator(StoredFilesDialog::ColFileName, Qt::AscendingOrder);
        QCOMPARE(w.cellText(0, StoredFilesDialog::ColFileName), QStringLiteral("P1"));
        header->setSortIndicator(StoredFilesDialog::ColFileName, Qt::DescendingOrder);
        QCOMPARE(w.cellText(0, StoredFilesDialog::ColFileName), QStringLiteral("W2"));
        // Sorting from a heading puts the sort box back to SortByFileId.
        QCOMPARE(w.sortBox->currentIndex(), int(SortByFileId));

        w.kindFilterBox->setCurrentIndex(FilterWav);
        Q_EMIT w.kindFilterBox->activated(FilterWav);
        QCOMPARE(w.fileGrid->model()->rowCount(), 2);
        // The kind filter keeps the file-id order: W1 is first again, although the heading last
        // asked for names descending.
        QCOMPARE(w.sortBox->currentIndex(), int(SortByFileId));
        QCOMPARE(w.cellText(0, StoredFilesDialog::ColFileName), QStringLiteral("W1"));

        w.searchEdit->setText(QStringLiteral("说"));
        // applySearch is called directly after setting the text. The search matches W1.WAV's note,
        // so one row is left.
        w.applySearch();
        QCOMPARE(w.fileGrid->model()->rowCount(), 1);

        w.fileGrid->selectRow(0);
        // A double-click on the row recalls it: the dialog accepts, and the cache's current record
        // holds the name, note and bytes read back from the database.
        Q_EMIT w.fileGrid->doubleClicked(w.fileGrid->model()->index(0, StoredFilesDialog::ColFileName));
        QCOMPARE(w.result(), int(QDialog::Accepted));
        const CachedFile* rec = f.cache.current();
        QCOMPARE(rec->fullName(), QStringLiteral("W1.WAV"));
        QCOMPARE(rec->note, QStringLiteral("说明"));
        QCOMPARE(rec->bytes, QByteArray("wave"));
    }

    // The delete question names the file chosen; No keeps it.
    void databaseWindowDeletesTheSelectedRow()
    {
        DatabaseFixture f;
        QVERIFY(f.open());
        f.store(QStringLiteral("P1.SET"));
        f.store(QStringLiteral("W1.WAV"));
        StoredFilesDialog w(f.data, f.cache, f.ui);
        // Row 1 is W1.WAV in the default order.
        w.fileGrid->selectRow(1);
        // With the answer No, the question is still asked and recorded, but the row stays.
        f.ui.answerYes = false;
        click(&w, "btnDelete");
        // The question is the program's text with the file name and date filled in.
        const QString question
            = programText("DeleteStoredFileQuestion").arg(QStringLiteral("W1.WAV"), QStringLiteral("2024-05-06"));
        QCOMPARE(f.ui.texts, QStringList{ question });
        QCOMPARE(w.fileGrid->model()->rowCount(), 2);

        f.ui.answerYes = true;
        click(&w, "btnDelete");
        // The second delete asks the same question, and Yes removes W1.
        QCOMPARE(f.ui.texts, QStringList(2, question));
        QCOMPARE(w.fileGrid->model()->rowCount(), 1);
        QCOMPARE(w.cellText(0, StoredFilesDialog::ColFileName), QStringLiteral("P1"));
        // Delete-all runs while answerYes is still true and empties the grid.
        click(&w, "btnDeleteAll");
        QCOMPARE(w.fileGrid->model()->rowCount(), 0);
        // With no rows left, delete and recall only show NothingToDelete and NothingToRecall.
        click(&w, "btnDelete");
        QCOMPARE(f.ui.messages.last(), Msg::NothingToDelete);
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
        // An empty table still shows one list row, with no item in its first cell.
        QCOMPARE(w.workpieceGrid->rowCount(), 1);
        QVERIFY(!w.workpieceGrid->item(0, 0));
        QCOMPARE(w.detailGrid->rowCount(), 1);
        // The detail grid then holds only the caption of the number field.
        QCOMPARE(w.detailGrid->item(0, 0)->text(), MessageTable(Msg::WorkpieceNumberTitle));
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
        QCOMPARE(w.workpieceGrid->rowCount(), 2);
        // With records present, the detail grid has one row for each workpiece field, with the
        // value in column 1, and it starts with the first listed record.
        QCOMPARE(w.detailGrid->rowCount(), int(WorkpieceField::Count));
        // The diameter saved as "1200.50" shows as "1200.5", while B2's "约 12 m" below comes back
        // as it was saved.
        QCOMPARE(w.detailGrid->item(WorkpieceField::Diameter, 1)->text(), QStringLiteral("1200.5"));
        // Making row 1 current switches the detail grid to B2.
        w.workpieceGrid->setCurrentCell(1, 0);
        QCOMPARE(w.detailGrid->item(WorkpieceField::Number, 1)->text(), QStringLiteral("B2"));
        QCOMPARE(w.detailGrid->item(WorkpieceField::Diameter, 1)->text(), QStringLiteral("约 12 m"));
        f.ui.answerYes = false;
        click(&w, "stbDelete");
        QCOMPARE(w.workpieceGrid->rowCount(), 2);
        f.ui.answerYes = true;
        click(&w, "stbDelete");
        // Both deletes asked the same question. The first answer, No, kept both rows; the second
        // removed B2 and left A1.
        QCOMPARE(f.ui.texts, QStringList(2, MessageTable(Msg::DeleteWorkpieceQuestion)));
        QCOMPARE(w.workpieceGrid->rowCount(), 1);
        QCOMPARE(w.workpieceGrid->item(0, 0)->text(), QStringLiteral("A1"));
    }

    // Zones are inserted as a row carrying the next number and stored when
    // the user leaves the row; an untouched or cancelled row is not stored.
    void filterWindowInsertsZones()
    {
        DatabaseFixture f;
        QVERIFY(f.open());
        addWorkpiece(f, QStringLiteral("T1"));
        FilterZonesDialog w(f.data, f.ui);
        // Insert stays disabled until a workpiece is activated in the box.
        QVERIFY(!w.insertButton->isEnabled());
        Q_EMIT w.workpieceBox->activated(0);
        QVERIFY(w.insertButton->isEnabled());

        click(&w, "btnInsert");
        QCOMPARE(w.zoneGrid->rowCount(), 1);
        // The first zone of the workpiece gets number 1.
        QCOMPARE(w.zoneGrid->item(0, FilterZonesDialog::ColNumber)->text(), QStringLiteral("1"));
        w.zoneGrid->item(0, FilterZonesDialog::ColName)->setText(QStringLiteral("底板"));
        w.zoneGrid->item(0, FilterZonesDialog::ColThickness)->setText(QStringLiteral("8.5"));
        // Refresh ends the pending row. zones() then holds the stored zone with index 1 and
        // thickness 8.5.
        click(&w, "btnRefresh");
        QCOMPARE(w.zones().size(), 1);
        QCOMPARE(w.zones().first().index, 1);
        QCOMPARE(w.zones().first().thickness, std::optional<double>(8.5));

        click(&w, "btnInsert");
        // The second insert, numbered 2, appears at row 0, above the stored zone.
        QCOMPARE(w.zoneGrid->item(0, FilterZonesDialog::ColNumber)->text(), QStringLiteral("2"));
        w.zoneGrid->item(0, FilterZonesDialog::ColName)->setText(QStringLiteral("not kept"));
        // Cancel drops the named row. A second row, inserted and left untouched, is not stored by
        // the refresh either, so the database still holds one zone.
        click(&w, "btnCancel");
        click(&w, "btnInsert");
        click(&w, "btnRefresh");
        QCOMPARE(FilterZoneStore(f.data).zones(QStringLiteral("T1")).size(), 1);

        // Editing a stored zone writes it at once.
        w.zoneGrid->item(0, FilterZonesDialog::ColWidth)->setText(QStringLiteral("1500"));
        QCOMPARE(FilterZoneStore(f.data).zones(QStringLiteral("T1")).first().width, std::optional<double>(1500));
    }

    // A limit is a finite number: "inf", "nan" or a number too large for a
    // double cannot be typed into a zone, and the stored limit stays.
    void filterLimitsAreFiniteNumbers_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<std::optional<double>>("stored");
        // The upper limit stored before the edit. Each refused text must leave it at 12.
        const std::optional<double> kept(12);
        QTest::newRow("a number") << QStringLiteral("11.5") << std::optional<double>(11.5);
        QTest::newRow("inf") << QStringLiteral("inf") << kept;
        QTest::newRow("-inf") << QStringLiteral("-inf") << kept;
        QTest::newRow("nan") << QStringLiteral("nan") << kept;
        // Four hundred nines parse to a value beyond the range of a double.
        QTest::newRow("beyond a double") << QString(400, QLatin1Char('9')) << kept;
    }
    void filterLimitsAreFiniteNumbers()
    {
        QFETCH(QString, typed);
        QFETCH(std::optional<double>, stored);
        DatabaseFixture f;
        QVERIFY(f.open());
        addWorkpiece(f, QStringLiteral("T1"));
        FilterZone zone;
        zone.partId = QStringLiteral("T1");
        zone.name = QStringLiteral("A");
        zone.width = 100;
        zone.upperLimit = 12;
        QVERIFY(FilterZoneStore(f.data).insert(zone));
        FilterZonesDialog w(f.data, f.ui);
        // The window is shown and made active, so editItem opens a real editor that takes the
        // focus.
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        Q_EMIT w.workpieceBox->activated(0);
        const int limit = FilterZonesDialog::ColUpperLimit;
        w.zoneGrid->setCurrentCell(0, limit);
        w.zoneGrid->editItem(w.zoneGrid->item(0, limit));
        // The cell's editor is found as the widget with the focus.
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor);
        editor->selectAll();
        QTest::keyClicks(editor, typed);
        // Return closes the editor and offers its text to the cell.
        QTest::keyClick(editor, Qt::Key_Return);
        // Leaving the cell another way commits whatever the editor holds.
        w.zoneGrid->setCurrentCell(0, FilterZonesDialog::ColName);
        QCOMPARE(FilterZoneStore(f.data).zones(QStringLiteral("T1")).first().upperLimit, stored);

        // Nor does a text put into the cell by other means reach the database.
        w.zoneGrid->item(0, limit)->setText(typed);
        QCOMPARE(FilterZoneStore(f.data).zones(QStringLiteral("T1")).first().upperLimit, stored);
        // After a refusal the cell shows the stored 12 again rather than the typed text.
        if (stored == 12)
            QCOMPARE(w.zoneGrid->item(0, limit)->text(), QStringLiteral("12"));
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
        Q_EMIT w.workpieceBox->activated(0);
        // A real mouse click, so the button would keep the focus if the dialog did not move it
        // into the grid.
        QTest::mouseClick(w.insertButton, Qt::LeftButton);
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus);
        // The focused widget is the editor of the new row's cell, inside the grid.
        QVERIFY(w.zoneGrid->isAncestorOf(focus));
        typeText(focus, QStringLiteral("底板"));
        QTest::keyClick(focus, Qt::Key_Return);
        // QTRY_COMPARE waits, because the typed name reaches the item only once the edit is
        // committed.
        QTRY_COMPARE(w.zoneGrid->item(0, FilterZonesDialog::ColName)->text(), QStringLiteral("底板"));
        QTest::mouseClick(w.refreshButton, Qt::LeftButton);
        QCOMPARE(w.zones().size(), 1);
        QVERIFY(f.ui.texts.isEmpty());

        // Inserts a second row and refreshes with it empty: the drop question is asked, and the
        // answer No keeps the row and the focus in the grid.
        f.ui.answerYes = false;
        QTest::mouseClick(w.insertButton, Qt::LeftButton);
        QTest::mouseClick(w.refreshButton, Qt::LeftButton);
        QCOMPARE(f.ui.texts, QStringList{ programText("DropEmptyZoneQuestion") });
        QVERIFY(w.hasPendingRow());
        QCOMPARE(w.zoneGrid->rowCount(), 2);
        QVERIFY(w.zoneGrid->isAncestorOf(QApplication::focusWidget()));
        w.close();
        // Close is refused while the empty row is pending.
        QVERIFY(w.isVisible());

        f.ui.answerYes = true;
        // With Yes the empty row is dropped, and only the first zone is stored.
        QTest::mouseClick(w.refreshButton, Qt::LeftButton);
        QVERIFY(!w.hasPendingRow());
        QCOMPARE(w.zoneGrid->rowCount(), 1);
        QCOMPARE(FilterZoneStore(f.data).zones(QStringLiteral("T1")).size(), 1);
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
        // The program folder and the language are global, so both are saved here and restored at
        // the end for the later tests.
        const QString dir = programDir();
        const QString previous = LanguageName();
        // The messages of each language are read from the resources under the folder named by
        // TAVRINE_SOURCE_DIR.
        setProgramDir(qEnvironmentVariable("TAVRINE_SOURCE_DIR") + QStringLiteral("/resources/"));
        setLanguage(language);
        loadMessages(language);
        DatabaseFixture f;
        QVERIFY(f.open());
        addWorkpiece(f, QStringLiteral("T1"));
        {
            WorkpieceStore store(f.data);
            WorkpieceEditDialog form(store, f.ui, WorkpieceEditMode::Add, WorkpieceRecord{});
            // The caption label of each field is named "Label" plus the edit's object name without
            // its first character. For History the name is written out instead of read from edits.
            for (int field = 0; field < WorkpieceField::Count; ++field) {
                const QString editName = field == WorkpieceField::History ? QStringLiteral("MLSQingkuang")
                                                                          : form.edits[field]->objectName();
                auto* label = form.findChild<QLabel*>(QStringLiteral("Label") + editName.mid(1));
                QVERIFY2(label, qPrintable(editName));
                QString caption = label->text();
                // The "(*)" marker is removed before comparing the caption with the message table.
                caption.remove(QStringLiteral("(*)"));
                QCOMPARE(caption, MessageTable(workpieceCaptionMessage(field)));
            }
            WorkpiecesDialog window(f.data, f.ui);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            QHeaderView* header = window.workpieceGrid->horizontalHeader();
            for (int c = 0; c < window.workpieceGrid->columnCount(); ++c) {
                const QString title = window.workpieceGrid->horizontalHeaderItem(c)->text();
                // Each heading must be at least 8 pixels wider than its text in the header's font,
                // so no heading is cut off.
                QVERIFY2(
                    header->sectionSize(c) >= header->fontMetrics().horizontalAdvance(title) + 8, qPrintable(title));
            }
        }
        setLanguage(previous);
        setProgramDir(dir);
        loadMessages(previous);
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
        // The edit dialog runs modally inside click, so the check is queued on a zero timer and
        // runs from the dialog's own loop. It records the shown number and name, types into the
        // name field, records the result, and rejects.
        auto inspect = [&seen](const char* typing) {
            QTimer::singleShot(0, [&seen, typing] {
                auto* form = qobject_cast<WorkpieceEditDialog*>(QApplication::activeModalWidget());
                if (!form)
                    return;
                // QVERIFY here returns from the lambda only, leaving the dialog open.
                QVERIFY(QTest::qWaitForWindowActive(form));
                seen << form->edits[WorkpieceField::Number]->text() + QLatin1Char('|')
                        + form->edits[WorkpieceField::Name]->text();
                QLineEdit* name = form->edits[WorkpieceField::Name];
                // Focus with the mouse reason, since the test expects the name's text to be
                // selected on focus, so the typed "罐 B" replaces "罐 T1".
                name->setFocus(Qt::MouseFocusReason);
                // A short wait lets the focus handling finish before typing.
                QTest::qWait(20);
                typeText(name, QString::fromUtf8(typing));
                seen << name->text();
                form->reject();
            });
        };
        // Each inspect is queued just before its click, so it runs inside that click's dialog.
        inspect("new");
        click(&window, "stbAdd");
        inspect("罐 B");
        click(&window, "stbChange");
        // Add shows an empty number and name, "|", whatever record is shown; Change shows T1's.
        QCOMPARE(seen, (QStringList{ "|", "new", "T1|罐 T1", "罐 B" }));
    }

    // Another PC changes the workpiece while this user's change dialog is
    // open: OK tells the user nothing was stored, the dialog closes and the
    // window shows the other PC's record.
    void workpieceChangedByAnotherUserWhileOpen()
    {
        DatabaseFixture f;
        QVERIFY(f.open());
        addWorkpiece(f, QStringLiteral("T1"));
        // A second MeasurementDatabase opened on the fixture's path acts as the other PC's
        // connection.
        MeasurementDatabase otherPc;
        QVERIFY(otherPc.open(f.path()));
        WorkpiecesDialog window(f.data, f.ui);
        bool closed = false;
        // Runs inside the Change dialog's loop. The other connection saves a renamed T1 first,
        // then this dialog's OK tries its own change to the name.
        QTimer::singleShot(0, [&] {
            auto* form = qobject_cast<WorkpieceEditDialog*>(QApplication::activeModalWidget());
            if (!form)
                return;
            WorkpieceStore other(otherPc);
            const WorkpieceRecord read = *other.find(QStringLiteral("T1"));
            WorkpieceRecord renamed = read;
            renamed[WorkpieceField::Name] = QStringLiteral("另一台电脑");
            // save in Change mode gets both the new record and the one that was read.
            QVERIFY(other.save(WorkpieceEditMode::Change, renamed, read));
            form->edits[WorkpieceField::Name]->setText(QStringLiteral("mine"));
            click(form, "btnYes");
            // Set only if OK closed the dialog as rejected.
            closed = !form->isVisible() && form->result() == QDialog::Rejected;
        });
        click(&window, "stbChange");
        QVERIFY(closed);
        // The user is told once, with the program's WorkpieceChangedByAnother text.
        QCOMPARE(f.ui.texts, QStringList{ programText("WorkpieceChangedByAnother") });
        QVERIFY(window.shownRecord());
        // The window reloads the record and shows the other PC's name in both the record and the
        // grid.
        QCOMPARE((*window.shownRecord())[WorkpieceField::Name], QStringLiteral("另一台电脑"));
        QCOMPARE(window.detailGrid->item(WorkpieceField::Name, 1)->text(), QStringLiteral("另一台电脑"));
    }

    // The edit dialog's refusals carry a caption of their own, not that of
    // the delete message.
    void workpieceRefusalsCarryTheInformationCaption()
    {
        // Adds to what SilentInteraction records the caption code of each message shown.
        struct CaptionRecorder : SilentInteraction {
            QList<Msg> captions;
            void showMessage(const UserText& text, Msg captionMsg, MessageIcon icon) override
            {
                SilentInteraction::showMessage(text, captionMsg, icon);
                captions << captionMsg;
            }
        } ui;
        DatabaseFixture f;
        QVERIFY(f.open());
        addWorkpiece(f, QStringLiteral("T1"));
        WorkpieceStore store(f.data);
        WorkpieceRecord r = *store.find(QStringLiteral("T1"));
        // Add with the number of an existing workpiece is refused with WorkpieceNumberExists, and
        // the dialog is not accepted.
        WorkpieceEditDialog sameNumber(store, ui, WorkpieceEditMode::Add, r);
        click(&sameNumber, "btnYes");
        QCOMPARE(sameNumber.result(), int(QDialog::Rejected));
        // The same record with an empty name is refused with WorkpieceFieldsRequired.
        r[WorkpieceField::Name].clear();
        WorkpieceEditDialog noName(store, ui, WorkpieceEditMode::Add, r);
        click(&noName, "btnYes");
        QCOMPARE(ui.messages, (Msgs{ Msg::WorkpieceNumberExists, Msg::WorkpieceFieldsRequired }));
        // Both refusals carry InformationCaption.
        QCOMPARE(ui.captions, (Msgs{ Msg::InformationCaption, Msg::InformationCaption }));
    }
};

// QTEST_MAIN creates a full QApplication, which the widget tests need.
QTEST_MAIN(TestDatabaseWindows)
#include "TestDatabaseWindows.moc"
