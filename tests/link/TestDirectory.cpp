// The instrument's directory as the download reads it: which entries become
// list lines, their labels (grouped numbering for model classes 4 and 7),
// a count that points past the bytes, and the file list's confirmation.
#include "LinkFixtures.h"
#include "link/Directory.h"
#include "link/FileChoice.h"

#include <QtTest>

namespace {

// A directory of `count` entries (as claimed), with the given entries filled
// in. The layout is written here with its own numbers, apart from the reader's
// constants: the entry count at 0, two bytes not read, then 32-byte entries
// from offset 4 (name at 0, extension at 8, flags at 11, 20 bytes not read).
// The places the program does not read hold a filler whose bit 0 is set, so
// an entry read from the wrong place shows.
struct DirectoryBuilder {
    QByteArray bytes;
    explicit DirectoryBuilder(int count, int entriesPresent = -1)
    {
        // A negative entriesPresent means every claimed entry is written out; a smaller value
        // leaves the count pointing past the bytes, as in DirectoryBuilder(40, 2), which gives 4 +
        // 2 * 32 = 68 bytes while claiming 40 entries.
        const int present = entriesPresent < 0 ? count : entriesPresent;
        bytes = QByteArray(4 + present * 32, '\0');
        // The count is stored low byte first: 1025 becomes 0x01 then 0x04.
        bytes[0] = static_cast<char>(count & 0xFF);
        bytes[1] = static_cast<char>(count >> 8);
        // Slots never passed to entry() stay all zero, so their flags byte is 0 and they hold no
        // file.
        bytes[2] = bytes[3] = '\xA5';
    }
    DirectoryBuilder& entry(int i, const char* name8, const char* ext, bool holds = true)
    {
        const int at = 4 + i * 32;
        // Names are padded with spaces to eight bytes and cut at eight, so "A" is stored as "A"
        // plus seven spaces.
        bytes.replace(at, 8, QByteArray(name8).leftJustified(8, ' ', true));
        bytes.replace(at + 8, 3, QByteArray(ext));
        bytes[at + 11] = holds ? '\x01' : '\x00';
        // The 20 unread bytes get the filler again, so a flags byte read from the wrong offset
        // would look like a stored file.
        bytes.replace(at + 12, 20, QByteArray(20, '\xA5'));
        return *this;
    }
};

// Each item becomes "position:label", so a comparison shows which slot a label came from as well
// as its text.
QStringList listed(const QList<FileListItem>& items)
{
    QStringList out;
    for (const FileListItem& i : items)
        out << QStringLiteral("%1:%2").arg(i.position).arg(i.label);
    return out;
}

} // namespace

class TestDirectory : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void labelsByNumbering_data()
    {
        QTest::addColumn<bool>("grouped");
        QTest::addColumn<QStringList>("expected");
        // With grouping, the number is the slot's place within its 512-slot group plus one, for
        // example 600 - 512 + 1 = 89 and 1024 - 2 * 512 + 1 = 1. It is followed by "---" and the
        // untrimmed eight-byte name.
        QTest::newRow("grouped: slot within its group of 512")
            << true
            << QStringList{ "0:1---A       .SET", "511:512---B       .SET", "512:1---C       .SET",
                   "600:89---WELD1   .WAV", "1024:1---D       .SET" };
        QTest::newRow("otherwise the trimmed name")
            << false << QStringList{ "0:A.SET", "511:B.SET", "512:C.SET", "600:WELD1.WAV", "1024:D.SET" };
    }
    void labelsByNumbering()
    {
        QFETCH(bool, grouped);
        QFETCH(QStringList, expected);
        // 1025 claimed entries reach slot 1024, the first slot of a third group; the slots left
        // empty are not listed.
        DirectoryBuilder d(1025);
        d.entry(0, "A", "SET").entry(511, "B", "SET").entry(512, "C", "SET").entry(600, "WELD1", "WAV");
        d.entry(1024, "D", "SET");
        QCOMPARE(listed(buildFileList(d.bytes, grouped)), expected);
    }

    void entriesAreReadAtTheirPlaces()
    {
        DirectoryBuilder d(3);
        // Each name fills all eight bytes, so a read shifted by even one byte would pick up a
        // neighbour's byte. The middle entry has its flag clear.
        d.entry(0, "ABCDEFGH", "SET").entry(1, "IJKLMNOP", "WAV", false).entry(2, "QRSTUVWX", "THK");
        const QList<DirectoryEntry> entries = parseDirectory(d.bytes);
        QCOMPARE(entries.size(), 3);
        const struct {
            const char* name;
            const char* extension;
            bool holdsFile;
        } expected[] = { { "ABCDEFGH", "SET", true }, { "IJKLMNOP", "WAV", false }, { "QRSTUVWX", "THK", true } };
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(entries[i].position, i);
            QCOMPARE(entries[i].name, QByteArray(expected[i].name));
            QCOMPARE(entries[i].extension, QByteArray(expected[i].extension));
            QCOMPARE(entries[i].holdsFile, expected[i].holdsFile);
        }
    }

    void onlyStoredFilesOfTheFourKinds()
    {
        DirectoryBuilder d(6);
        // REC is not one of the listed kinds, GONE holds no file, and "set" in lower case is left
        // out, so the extension match depends on case.
        d.entry(0, "P1", "SET").entry(1, "OLD", "REC").entry(2, "GONE", "WAV", false).entry(3, "T1", "THK");
        d.entry(4, "X", "set").entry(5, "RUN", "ATH");
        QCOMPARE(listed(buildFileList(d.bytes, false)), (QStringList{ "0:P1.SET", "3:T1.THK", "5:RUN.ATH" }));
        // A directory whose count is zero lists nothing.
        QVERIFY(buildFileList(DirectoryBuilder(0).bytes, false).isEmpty());
    }

    void aCountPastTheBytesListsTheCompleteEntries()
    {
        DirectoryBuilder d(40, 2);
        d.entry(0, "P1", "SET").entry(1, "P2", "SET");
        // Twenty trailing bytes are not a whole 32-byte entry, so only the two complete entries
        // are listed, even though the count claims 40.
        d.bytes.append(QByteArray(20, 'x')); // a third entry cut short
        QCOMPARE(listed(buildFileList(d.bytes, false)), (QStringList{ "0:P1.SET", "1:P2.SET" }));
        // One byte is not enough to hold the count. Three bytes hold a count of 5 but no entries,
        // and both inputs give an empty result.
        QVERIFY(parseDirectory(QByteArray(1, '\x05')).isEmpty());
        QVERIFY(parseDirectory(QByteArray("\x05\x00\x00", 3)).isEmpty());
    }

    void confirmation_data()
    {
        QTest::addColumn<QStringList>("selected");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("verdict");
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<QStringList>("descriptions");
        // The verdicts are stored as int so they fit a plain data column.
        const int none = int(FileChoiceVerdict::NothingSelected);
        const int stay = int(FileChoiceVerdict::StayOpen);
        const int ok = int(FileChoiceVerdict::Confirmed);
        QTest::newRow("nothing selected") << QStringList{} << "x" << none << QStringList{} << QStringList{};
        QTest::newRow("one file asks for its description")
            << QStringList{ "P1.SET" } << "焊缝 1" << ok << QStringList{ "description P1.SET" }
            << QStringList{ "焊缝 1" };
        // An empty answer keeps the list open, yet the name and the empty description are still
        // recorded.
        QTest::newRow("one file, description cancelled")
            << QStringList{ "P1.SET" } << "" << stay << QStringList{ "description P1.SET" } << QStringList{ "" };
        QTest::newRow("one automatic-thickness file asks for a workpiece")
            << QStringList{ "RUN.ATH" } << "12" << ok << QStringList{ "workpiece" } << QStringList{ "12" };
        // With several files, nobody is asked, and each file's description is its own label.
        QTest::newRow("several files take their labels")
            << QStringList{ "P1.SET", "RUN.ATH" } << "x" << ok << QStringList{} << QStringList{ "P1.SET", "RUN.ATH" };
    }
    void confirmation()
    {
        QFETCH(QStringList, selected);
        QFETCH(QString, answer);
        QFETCH(int, verdict);
        QFETCH(QStringList, asked);
        QFETCH(QStringList, descriptions);
        ScriptedDownload user;
        // The same scripted answer serves both the description question and the workpiece
        // question, so each row needs only one answer column.
        user.description = answer;
        user.workpiece = answer;
        QList<FileListItem> items;
        for (int i = 0; i < selected.size(); ++i)
            items << FileListItem{ 10 + i, selected[i] };
        CommFileGroup group;
        QCOMPARE(int(confirmFileList(items, user, group)), verdict);
        QCOMPARE(user.asked, asked);
        QCOMPARE(group.descriptions, descriptions);
        QCOMPARE(group.names, verdict == int(FileChoiceVerdict::NothingSelected) ? QStringList{} : selected);
    }

    void moreFilesThanADownloadHolds()
    {
        ScriptedDownload user;
        QList<FileListItem> items;
        // Capacity + 1 items is one more than a download holds. After one is removed, the same
        // group takes exactly Capacity items.
        for (int i = 0; i <= CommFileGroup::Capacity; ++i)
            items << FileListItem{ i, QStringLiteral("F%1.SET").arg(i) };
        CommFileGroup group;
        QCOMPARE(confirmFileList(items, user, group), FileChoiceVerdict::TooMany);
        items.removeLast();
        QCOMPARE(confirmFileList(items, user, group), FileChoiceVerdict::Confirmed);
        QCOMPARE(group.count, CommFileGroup::Capacity);
    }
};

QTEST_GUILESS_MAIN(TestDirectory)
#include "TestDirectory.moc"
