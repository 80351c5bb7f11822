/*
 * Lists the recordings of one folder and plays the chosen one through its own RecordingPlayer.
 * Selecting a row prepares the player. Play emits startRequested, and the handler answers with
 * startWith, which starts the player with the frame count. Frames due from the player leave as
 * frameRequested, and showPosition updates the time label and slider. follow runs on every changed
 * signal to set buttons, speed label and slider from the player state. m_settingSlider stops
 * slider moves made in code from turning into seeks.
 */
#include "playback/ui/PlaybackWindow.h"
#include "playback/ui/LocalDataWindow.h"

#include "config/Interaction.h"
#include "config/Language.h"
#include "config/ui/NamedWidgets.h"
#include "config/ui/TranslateWindow.h"
#include "data/RecordingFile.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

namespace {
constexpr int WindowWidth = 415;
}

// Stays on top so it remains visible over the main window showing the frames.
PlaybackWindow::PlaybackWindow(Interaction& ui, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint)
    , m_ui(ui)
{
    setObjectName(QStringLiteral("TFormPlay"));
    setWindowTitle(QStringLiteral("录像回放"));
    setFixedWidth(WindowWidth);
    setMinimumHeight(380);

    m_open = namedButton(QStringLiteral("btnOpen"), QStringLiteral("打开"), this);
    m_open->setToolTip(QStringLiteral("打开录像文件"));
    m_play = namedButton(QStringLiteral("btnPlay"), QStringLiteral("播放"), this);
    m_play->setToolTip(QStringLiteral("播放录像文件"));
    m_stop = namedButton(QStringLiteral("btnStop"), QStringLiteral("停止"), this);
    m_pause = namedButton(QStringLiteral("btnPause"), QStringLiteral("暂停"), this);
    m_continue = namedButton(QStringLiteral("btnContinue"), QStringLiteral("继续"), this);
    m_speed = namedButton(QStringLiteral("btnSpeed"), QStringLiteral("快进"), this);
    m_speedLabel = namedLabel(QStringLiteral("labSpeed"), QString(), this);
    m_speedLabel->setMinimumWidth(24);
    m_pathLabel = namedLabel(QStringLiteral("labFileName"), QString(), this);
    m_fullPath = namedLabel(QStringLiteral("labFileNameBak"), QString(), this);
    m_fullPath->hide();
    // Both time labels start at the text for frame 0 until a recording starts.
    m_playTime = namedLabel(QStringLiteral("labPlayTime"), recordingTimeText(0), this);
    m_fileTime = namedLabel(QStringLiteral("labFileTime"), recordingTimeText(0), this);
    m_slider = new QSlider(Qt::Horizontal, this);
    m_slider->setObjectName(QStringLiteral("suiTrackBar"));
    auto* group = new QGroupBox(QStringLiteral("文件列表"), this);
    group->setObjectName(QStringLiteral("GroupBox1"));
    m_list = new QListWidget(group);
    m_list->setObjectName(QStringLiteral("lstFileName"));

    connect(m_open, &QPushButton::clicked, this, &PlaybackWindow::openFolder);
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { selectRow(m_list->row(item)); });
    connect(m_play, &QPushButton::clicked, this, [this] {
        // m_selected stays -1 until a row is selected, so Play before any selection, or after an
        // empty listing, emits nothing.
        if (m_selected >= 0 && m_selected < m_listing.files.size())
            Q_EMIT startRequested(m_listing.files[m_selected]);
    });
    connect(m_stop, &QPushButton::clicked, &m_player, &RecordingPlayer::stop);
    connect(m_pause, &QPushButton::clicked, &m_player, &RecordingPlayer::pause);
    connect(m_continue, &QPushButton::clicked, &m_player, &RecordingPlayer::resume);
    connect(m_speed, &QPushButton::clicked, &m_player, &RecordingPlayer::nextSpeed);
    // Only a user's drag or click reaches seek. The code's own setValue calls happen with
    // m_settingSlider set.
    connect(m_slider, &QSlider::valueChanged, this, [this](int value) {
        if (!m_settingSlider)
            m_player.seek(value);
    });
    // Frames are forwarded unchanged; this window only shows their position through showPosition.
    connect(&m_player, &RecordingPlayer::frameDue, this, &PlaybackWindow::frameRequested);
    connect(&m_player, &RecordingPlayer::changed, this, &PlaybackWindow::follow);

    auto* buttons = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{ m_open, m_play, m_stop, m_pause, m_continue, m_speed })
        buttons->addWidget(w);
    buttons->addWidget(m_speedLabel);
    auto* times = new QHBoxLayout;
    times->addWidget(m_slider, 1);
    times->addWidget(m_playTime);
    times->addWidget(new QLabel(QStringLiteral("/"), this));
    times->addWidget(m_fileTime);
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(m_list);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_pathLabel);
    layout->addLayout(times);
    layout->addWidget(group, 1);

    setWindowTitle(translateWindow(this, QStringLiteral("FormPlay")));
    // Both labels are cleared after translateWindow, so they start empty whatever text it gives
    // them.
    m_pathLabel->clear();
    m_speedLabel->clear();
    // Runs once for the NothingSelected state: Play shown but disabled, Stop and Continue hidden,
    // slider disabled.
    follow();
}

void PlaybackWindow::openFolder()
{
    const QString picked
        = QFileDialog::getOpenFileName(this, QString(), QString(), QStringLiteral("record (*.rec *.REC)"));
    if (picked.isEmpty())
        return;
    listFolder(QFileInfo(picked).absolutePath());
}

void PlaybackWindow::listFolder(const QString& folder)
{
    // At most ListingLimit (512) recordings are asked for from the folder.
    m_listing = listLocalFolder(folder, QStringLiteral("REC"), ListingLimit);
    showLocalListing(m_listing, *m_list, m_ui);
    // Reset before selecting, so an empty listing leaves no stale selection pointing past its end.
    m_selected = -1;
    if (!m_listing.files.isEmpty())
        selectRow(0);
}

void PlaybackWindow::selectRow(int row)
{
    if (row < 0 || row >= m_listing.files.size())
        return;
    m_selected = row;
    m_list->setCurrentRow(row);
    const QString path = m_listing.files[row].path;
    m_fullPath->setText(path);
    m_pathLabel->setText(ShortenedPath(path));
    // prepare stops the timer and zeroes the count, so clicking another row ends a running
    // playback.
    m_player.prepare();
}

void PlaybackWindow::startWith(qint64 frameCount)
{
    // Only negative counts are dropped here. A count of 0 still starts the player, which ends
    // playback at its first tick.
    if (frameCount < 0)
        return;
    m_fileTime->setText(recordingTimeText(frameCount));
    m_playTime->setText(recordingTimeText(0));
    m_player.start(frameCount);
}

void PlaybackWindow::showPosition(qint64 index)
{
    m_playTime->setText(recordingTimeText(index));
    // Guarded so that valueChanged from this setValue does not seek back to the frame just shown.
    m_settingSlider = true;
    m_slider->setValue(static_cast<int>(index));
    m_settingSlider = false;
}

// The buttons, the speed label and the slider as the player's state says.
void PlaybackWindow::follow()
{
    using S = RecordingPlayer::State;
    const S s = m_player.state();
    // Paused counts as running: Stop and the slider stay available, and Play stays hidden.
    const bool running = s == S::Playing || s == S::Paused;
    m_play->setVisible(!running);
    m_play->setEnabled(s != S::NothingSelected);
    m_stop->setVisible(running);
    // For Paused, Pause is hidden and Continue shown in its place. For the stopped states, Pause
    // is visible but disabled.
    m_pause->setVisible(s != S::Paused);
    m_pause->setEnabled(s == S::Playing);
    m_continue->setVisible(s == S::Paused);
    // The speed can only be stepped while frames run; the player accepts the step in any state,
    // but the button limits it.
    m_speed->setEnabled(s == S::Playing);
    m_speedLabel->setText(RecordingPlayer::speedLabel(m_player.speedStep()));
    m_slider->setEnabled(running);
    m_settingSlider = true;
    // The range ends at frameCount, one past the last index. For 100 frames the slider reaches
    // 100, and seek clamps that to 99.
    m_slider->setRange(0, static_cast<int>(qMax<qint64>(0, m_player.frameCount())));
    // Stopped states put the slider back at 0, matching the player's index reset.
    if (!running)
        m_slider->setValue(0);
    m_settingSlider = false;
    // Printing is allowed in every state except Playing, Paused included.
    Q_EMIT printAllowed(s != S::Playing);
}

void PlaybackWindow::closeEvent(QCloseEvent* event)
{
    // The player is stopped and set back to normal speed before closed is emitted, so listeners
    // see it idle.
    m_player.close();
    Q_EMIT closed();
    QWidget::closeEvent(event);
}
