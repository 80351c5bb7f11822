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
    void showMessage(const UserText& text, Msg captionMsg, MessageIcon icon) override;
    bool askYesNo(const UserText& question, Msg captionMsg) override;
    bool askToGoOn(const UserText& question, Msg captionMsg) override;
    void showError(const QString& text) override;

private:
    QWidget* m_parent;
};
