#pragma once
#include <QDialog>

class QLabel;
class QPushButton;

// "请注意": shown before a download clears the data cache. Continue sets
// `DialogConfirmed`; Cancel and Escape leave it unset.
class DownloadNoteDialog : public QDialog {
    Q_OBJECT
public:
    DownloadNoteDialog(int cachedRecordCount, QWidget* parent = nullptr);
    bool DialogConfirmed = false;

    QLabel* labNote = nullptr;
    QPushButton* btnYes = nullptr;
    QPushButton* btnNo = nullptr;
};
