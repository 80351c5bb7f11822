#pragma once
#include "database/DataCache.h"

#include <QDialog>

class Interaction;
class QLabel;

// "保存数据": asks before a new file is stored, showing the date, name and
// note of the file on screen (the main window's time, name and note panels).
class SaveFileDialog : public QDialog {
    Q_OBJECT
public:
    SaveFileDialog(const QString& time, const QString& fileName, const QString& explain, QWidget* parent = nullptr);

    // Shows the dialog modally; true when the user confirmed ("确定").
    static bool confirm(QWidget* parent, const QString& time, const QString& fileName, const QString& explain);
    // "存入" of the main window: stores the current cache record, asking with
    // this dialog when the record is new, and tells the user how it went.
    static SaveResult saveCurrent(QWidget* parent, DataCache& cache, MeasurementDatabase& data, Interaction& ui,
        const QString& time, const QString& fileName, const QString& explain);

    QLabel* dateLabel = nullptr;     // measurement date
    QLabel* fileNameLabel = nullptr; // file name
    QLabel* noteLabel = nullptr;     // note
};
