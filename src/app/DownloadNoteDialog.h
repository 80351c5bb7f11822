#pragma once
#include <QDialog>

class OkCancelButtons;
class QLabel;

// "请注意": shown before a download clears the data cache. Continue sets
// `confirmed`; Cancel (the default button) and Escape leave it unset.
class DownloadNoteDialog : public QDialog {
    Q_OBJECT
public:
    DownloadNoteDialog(int cachedRecordCount, QWidget* parent = nullptr);
    bool confirmed = false;

    QLabel* countNote = nullptr; // labNote: the count of cached files
    OkCancelButtons* continueCancel = nullptr;
};
