#pragma once
#include "config/Interaction.h"

class QWidget;

// The user interaction of the windows: platform message boxes whose texts and
// captions come from the message table.
class MessageBoxes : public Interaction {
public:
    explicit MessageBoxes(QWidget* parent = nullptr)
        : m_parent(parent)
    {
    }
    void showMessage(Msg textMsg, Msg captionMsg, MessageIcon icon) override;
    void showText(const QString& text, Msg captionMsg, MessageIcon icon) override;
    bool askYesNo(const QString& text, Msg captionMsg) override;
    void showError(const QString& text) override;

private:
    QWidget* m_parent;
};
