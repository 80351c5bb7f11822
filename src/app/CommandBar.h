#pragma once
#include "config/CommandButtons.h"

#include <QWidget>

#include <array>

class QToolButton;
class LanguageFile;
class Lamp;

// The row of command buttons across the top of the main window, with the
// connection lamp and the two traffic lamps. It owns the enabled state of the
// eleven command buttons (CommandButtonState holds the rules) and shows it.
class CommandBar : public QWidget {
    Q_OBJECT
public:
    explicit CommandBar(QWidget* parent = nullptr);

    QToolButton* button(CommandButton b) const { return m_buttons[static_cast<int>(b)]; }
    QToolButton* aboutButton() const { return m_about; }

    // The rules of which buttons are enabled; call showState() after a change.
    CommandButtonState& state() { return m_state; }
    void showState();

    // Each button as wide as its translated caption.
    void fitButtonsToCaptions();
    // The lamps' hints, which the general window translation leaves alone.
    void translateLampHints(const LanguageFile& lf, const QString& window);

    // A short flash of the transmit or receive lamp per frame.
    void pulseTransmitLamp();
    void pulseReceiveLamp();
    bool connectionLampLit() const;

Q_SIGNALS:
    void clicked(CommandButton button);
    void aboutClicked();

private:
    CommandButtonState m_state;
    std::array<QToolButton*, CommandButtonCount> m_buttons{};
    QToolButton* m_about = nullptr;
    Lamp* m_connectionLamp = nullptr;
    Lamp* m_transmitLamp = nullptr;
    Lamp* m_receiveLamp = nullptr;
};
