#pragma once
#include "playback/LocalFolderListing.h"

#include <QWidget>

class QLabel;
class QListWidget;
class QPushButton;
class Interaction;

// Fills a list with the files of a listing, one line each ("name---name on
// the instrument"), a file without its side file marked; says when the
// folder held more files than are listed.
void showLocalListing(const LocalListing& listing, QListWidget& list, Interaction& ui);

// The local-data window: lists the parameter sets, waveforms, thickness
// files or crawler runs of a folder with the names their companion files give them, and
// hands the chosen one on to be read as if it had been downloaded. It lives
// for the whole run beside the main window and never blocks it.
class LocalDataWindow : public QWidget {
    Q_OBJECT
public:
    explicit LocalDataWindow(Interaction& ui, QWidget* parent = nullptr);

    // Lists the files of `kind` ("SET", "WAV", "THK", "ATH") in `folder`; what the
    // open buttons do after their dialog, and what a dropped folder does.
    void listFolder(const QString& folder, const QString& kind);
    const LocalListing& listing() const { return m_listing; }
    // Selects list item `row` as a click does.
    void selectRow(int row);

Q_SIGNALS:
    void readRequested(const LocalFile& file);
    // A recording was picked: it is played in the playback window.
    void recordingRequested(const QString& path);

private:
    void openKind(const QString& kind, const QString& filter);
    void read();
    Interaction& m_ui;
    LocalListing m_listing;
    QPushButton* m_readButton = nullptr;
    QLabel* m_pathLabel = nullptr;
    QListWidget* m_list = nullptr;
};
