/*
 * Lists instrument files of a folder and hands one on for reading. Each open button runs a file
 * dialog for its kind, and the folder of the picked file is listed through listLocalFolder and
 * showLocalListing. A recording file is not listed; it is announced through recordingRequested
 * instead. Clicking a row selects it, shows its shortened path and enables Read. Read emits
 * readRequested with the LocalFile of the list's current row. m_listing and the list widget are
 * kept row for row in step, so a row index selects the same file in both.
 */
#include "playback/ui/LocalDataWindow.h"

#include "config/Interaction.h"
#include "config/Language.h"
#include "config/ui/NamedWidgets.h"
#include "config/ui/TranslateWindow.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Fixed width of the window.
constexpr int WindowWidth = 415;
}

void showLocalListing(const LocalListing& listing, QListWidget& list, Interaction& ui)
{
    // Clearing the list deletes the earlier items along with any current row. The rows then match
    // the new listing index for index.
    list.clear();
    for (const LocalFile& f : listing.files) {
        // Giving the item its list as parent appends it at the end, so row i is listing.files[i].
        auto* item = new QListWidgetItem(f.listText(), &list);
        if (f.companionMissing) {
            // Read with the default model: the user should know before reading.
            item->setText(f.listText() + QStringLiteral("  ") + programText("NoCompanionFile"));
            item->setForeground(Qt::darkRed);
        }
    }
    // The warning is shown after the rows are filled, so the files that were listed remain visible
    // behind it.
    if (listing.truncated)
        ui.showMessage(Msg::TooManyLocalFiles, Msg::WarningCaption, MessageIcon::Error);
}

LocalDataWindow::LocalDataWindow(Interaction& ui, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_ui(ui)
{
    setObjectName(QStringLiteral("TFormUSBData"));
    setWindowTitle(QStringLiteral("本地数据读取"));
    setFixedWidth(WindowWidth);
    setMinimumHeight(360);

    auto* openSet = namedButton(QStringLiteral("btnOpenSet"), QStringLiteral("打开通道文件"), this);
    auto* openWav = namedButton(QStringLiteral("btnOpenWav"), QStringLiteral("打开报告文件"), this);
    auto* openThk = namedButton(QStringLiteral("btnOpenThk"), QStringLiteral("打开数据库文件"), this);
    m_readButton = namedButton(QStringLiteral("btnReview"), QStringLiteral("读取"), this);
    m_readButton->setToolTip(QStringLiteral("读取数据"));
    // Read stays disabled until a row is selected, because read needs a current row.
    m_readButton->setEnabled(false);
    m_pathLabel = namedLabel(QStringLiteral("labFileName"), QString(), this);
    auto* group = new QGroupBox(QStringLiteral("文件列表"), this);
    group->setObjectName(QStringLiteral("GroupBox1"));
    m_list = new QListWidget(group);
    m_list->setObjectName(QStringLiteral("lstFileName"));

    connect(
        openSet, &QPushButton::clicked, this, [this] { openKind(QStringLiteral("SET"), QStringLiteral("Channel")); });
    connect(
        openWav, &QPushButton::clicked, this, [this] { openKind(QStringLiteral("WAV"), QStringLiteral("Report")); });
    connect(
        openThk, &QPushButton::clicked, this, [this] { openKind(QStringLiteral("THK"), QStringLiteral("Database")); });
    // The clicked item is turned back into a row index, which selectRow checks against the
    // listing.
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { selectRow(m_list->row(item)); });
    connect(m_readButton, &QPushButton::clicked, this, &LocalDataWindow::read);

    // Two rows: the captions of the open buttons do not fit one row of the
    // narrow window in every language.
    auto* buttons = new QGridLayout;
    buttons->addWidget(openSet, 0, 0);
    buttons->addWidget(openWav, 0, 1);
    buttons->addWidget(openThk, 1, 0);
    buttons->addWidget(m_readButton, 1, 1);
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(m_list);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_pathLabel);
    layout->addWidget(group, 1);

    // The title is replaced with whatever translateWindow returns for this window.
    setWindowTitle(translateWindow(this, QStringLiteral("FormUSBData")));
}

void LocalDataWindow::openKind(const QString& kind, const QString& filter)
{
    // The picked file only points at the folder: every file of the kind in
    // it is listed. The second filter shows every instrument file: a crawler
    // run picked there lists the folder's crawler runs, a recording opens
    // the playback window.
    QString kindsPattern;
    // Builds "*.SET *.set *.WAV *.wav ... *.REC *.rec " with both cases of each suffix; trimmed()
    // drops the trailing space.
    for (const char* k : { "SET", "WAV", "THK", "ATH", "REC" })
        kindsPattern += QStringLiteral("*.%1 *.%2 ").arg(QLatin1String(k), QString::fromLatin1(k).toLower());
    // For the WAV button, the first filter reads "Report (*.WAV *.wav)" and the second lists all
    // five kinds. An empty result means the dialog was cancelled.
    const QString picked = QFileDialog::getOpenFileName(this, QString(), QString(),
        QStringLiteral("%1 (*.%2 *.%3);;%4 (%5)")
            .arg(filter, kind, kind.toLower(), programText("InstrumentFilesFilter"), kindsPattern.trimmed()));
    if (picked.isEmpty())
        return;
    const QFileInfo info(picked);
    // The suffix is upper-cased, so "run.ath" and "run.ATH" pick the same branch.
    const QString pickedKind = info.suffix().toUpper();
    // Only REC and ATH override the button's kind. A .THK picked with the SET button through the
    // second filter still lists SET files of that folder.
    if (pickedKind == QLatin1String("REC"))
        Q_EMIT recordingRequested(info.absoluteFilePath());
    else if (pickedKind == QLatin1String("ATH"))
        listFolder(info.absolutePath(), pickedKind);
    else
        listFolder(info.absolutePath(), kind);
}

void LocalDataWindow::listFolder(const QString& folder, const QString& kind)
{
    // The old selection no longer refers to the new listing, so Read is disabled and the path
    // cleared until a new row is chosen.
    m_readButton->setEnabled(false);
    m_pathLabel->clear();
    m_listing = listLocalFolder(folder, kind);
    showLocalListing(m_listing, *m_list, m_ui);
}

void LocalDataWindow::selectRow(int row)
{
    // Out-of-range rows, such as -1 from an item not found in the list, are ignored and leave the
    // current selection unchanged.
    if (row < 0 || row >= m_listing.files.size())
        return;
    m_list->setCurrentRow(row);
    m_pathLabel->setText(ShortenedPath(m_listing.files[row].path));
    m_readButton->setEnabled(true);
}

void LocalDataWindow::read()
{
    const int row = m_list->currentRow();
    // Reads whichever row is current when Read is pressed. Keyboard navigation can move it without
    // selectRow being called.
    if (row >= 0 && row < m_listing.files.size())
        Q_EMIT readRequested(m_listing.files[row]);
}
