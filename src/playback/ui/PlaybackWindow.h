#pragma once
#include "playback/LocalFolderListing.h"
#include "playback/RecordingPlayer.h"

#include <QWidget>

class QLabel;
class QListWidget;
class QPushButton;
class QSlider;
class Interaction;

// The playback window: lists the recordings of a folder and plays the chosen
// one on the main window, five frames a second or faster, with pause,
// continue, stop and a position slider. It stays on top beside the main
// window and never blocks it; the frames themselves are shown by whoever
// handles its requests.
class PlaybackWindow : public QWidget {
    Q_OBJECT
public:
    // Recordings listed from one folder at most.
    static constexpr int ListingLimit = 512;

    explicit PlaybackWindow(Interaction& ui, QWidget* parent = nullptr);

    void listFolder(const QString& folder);
    const LocalListing& listing() const { return m_listing; }
    void selectRow(int row);
    RecordingPlayer& player() { return m_player; }
    // Called back by the start handler: the recording's frames file holds
    // this many frames; 0 or less: the start was abandoned.
    void startWith(qint64 frameCount);
    // The frame shown, for the position label.
    void showPosition(qint64 index);

Q_SIGNALS:
    // Play was pressed: the handler loads the recording and answers with startWith().
    void startRequested(const LocalFile& recording);
    void frameRequested(qint64 index);
    // Printing is allowed while paused, not while frames run.
    void printAllowed(bool allowed);
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void openFolder();
    void follow();
    Interaction& m_ui;
    RecordingPlayer m_player;
    LocalListing m_listing;
    int m_selected = -1;
    bool m_settingSlider = false;
    QPushButton* m_open = nullptr;
    QPushButton* m_play = nullptr;
    QPushButton* m_stop = nullptr;
    QPushButton* m_pause = nullptr;
    QPushButton* m_continue = nullptr;
    QPushButton* m_speed = nullptr;
    QLabel* m_speedLabel = nullptr;
    QLabel* m_pathLabel = nullptr;
    QLabel* m_fullPath = nullptr;
    QLabel* m_playTime = nullptr;
    QLabel* m_fileTime = nullptr;
    QSlider* m_slider = nullptr;
    QListWidget* m_list = nullptr;
};
