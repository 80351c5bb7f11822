#pragma once
#include "link/KeypadLayout.h"

#include <QHash>
#include <QStringList>
#include <QWidget>

class Interaction;
class QCheckBox;
class QLabel;
class QPushButton;
class QToolButton;
class RemoteKeypad;

// "PC键盘": the instrument's front panel on the PC, one window per panel
// (FormPCKeyLQA900 for the channel panel, FormPCKeyQMX80 for the arrow
// panel). Each picture button sends its key's code; the knob's left and
// right halves send their codes and turn the knob picture a quarter turn
// (counter-clockwise, clockwise). The shutdown key asks first. With
// "执行键盘操作后更新回波曲线。" ticked, the instrument's screen is read after
// each key. The PC keyboard works the keys too: the arrows (on the channel
// panel left and right turn the knob), + and - for the gain, Enter.
//
// The arrow panel's pictures of 14 keys are taken, for every language but
// Chinese, from bitmap files ICON/<Name>.bmp beside the program when they
// are there; the drawn picture stays for a file that is missing, and
// missingPictures() names them.
class KeypadWindow : public QWidget {
    Q_OBJECT
public:
    KeypadWindow(KeypadLayout layout, RemoteKeypad& keypad, Interaction& ui, const QString& languageName,
        QWidget* parent = nullptr);

    KeypadLayout layout() const { return m_layout; }
    // The knob's quarter turns, clockwise, 0 to 3.
    int knobTurns() const { return m_knobTurns; }
    QStringList missingPictures() const { return m_missingPictures; }
    QToolButton* button(const QString& objectName) const { return m_buttons.value(objectName); }
    QWidget* knobHalf(KeypadKey half) const;

    QCheckBox* refreshAfterKeys = nullptr;
    QPushButton* refreshButton = nullptr;
    QPushButton* closeButton = nullptr;
    QLabel* knobPicture = nullptr; // ImgBMQ

    // A click on the control for `key` (the buttons, the knob halves and the
    // keyboard shortcuts all come here).
    void press(KeypadKey key);

private:
    void loadPictureFiles(const QString& languageName);
    void addShortcut(const QKeySequence& sequence, KeypadKey key);

    KeypadLayout m_layout;
    RemoteKeypad& m_keypad;
    Interaction& m_ui;
    QHash<QString, QToolButton*> m_buttons;
    QWidget* m_left = nullptr;
    QWidget* m_right = nullptr;
    int m_knobTurns = 0;
    QStringList m_missingPictures;
};
