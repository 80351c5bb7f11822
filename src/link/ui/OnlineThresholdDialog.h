#pragma once
#include "link/OnlineThresholds.h"

#include <QDialog>

#include <functional>

class Interaction;
class QLineEdit;
class QPushButton;

// "在线检测标准设置": the single-echo and multiple-echo alarm thresholds (dB)
// and the number of echoes for the multiple alarm, typed or loaded from a
// threshold file, and written into the instrument with "仪器设置". The
// threshold fields take only digits, "-" and "."; the count only digits.
// A field that is not a number, or a value out of range, is refused with a
// message and nothing is sent. The dialog stays open after sending.
class OnlineThresholdDialog : public QDialog {
    Q_OBJECT
public:
    // `send` writes the values into the instrument.
    OnlineThresholdDialog(
        Interaction& ui, std::function<void(const OnlineThresholds&)> send, QWidget* parent = nullptr);

    // Fills the fields from a threshold file; false (with the message shown)
    // when it cannot be read or is not 10 bytes long.
    bool loadFile(const QString& path);
    // Checks the fields and sends them; false (with the message shown) when
    // a field is refused.
    bool sendFields();

    QLineEdit* singleThreshold = nullptr;
    QLineEdit* multipleThreshold = nullptr;
    QLineEdit* multipleCount = nullptr;
    QPushButton* loadFileButton = nullptr;
    QPushButton* sendButton = nullptr;

private:
    void chooseFile();

    Interaction& m_ui;
    std::function<void(const OnlineThresholds&)> m_send;
};
