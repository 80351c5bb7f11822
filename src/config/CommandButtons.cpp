#include "config/CommandButtons.h"

CommandButtonState::CommandButtonState()
{
    // At creation only what needs no instrument and no data is enabled.
    setEnabled(CommandButton::Recall, true);
    setEnabled(CommandButton::Connect, true);
    setEnabled(CommandButton::Stop, true);
    setEnabled(CommandButton::Option, true);
}

void CommandButtonState::SaveAndDisableButtons()
{
    m_saved = m_enabled;
    m_enabled.fill(false);
}

void CommandButtonState::RestoreButtons()
{
    m_enabled = m_saved;
}

void CommandButtonState::ShowConnectedState()
{
    RestoreButtons();
    m_connectInFront = false;
    for (CommandButton b : {CommandButton::Download, CommandButton::CopyImage, CommandButton::Update,
                            CommandButton::Com})
        setEnabled(b, true);
    setEnabled(CommandButton::Option, false);
    m_lamp = true;
}

void CommandButtonState::ShowDisconnectedState()
{
    RestoreButtons();
    m_connectInFront = true;
    m_lamp = false;
    for (CommandButton b : {CommandButton::Download, CommandButton::CopyImage, CommandButton::Update,
                            CommandButton::Com})
        setEnabled(b, false);
    setEnabled(CommandButton::Option, true);
}

void CommandButtonState::ShowFilesArrived()
{
    RestoreButtons();
    for (CommandButton b : {CommandButton::Save, CommandButton::Print, CommandButton::Clear, CommandButton::Download,
                            CommandButton::CopyImage, CommandButton::Update, CommandButton::Com})
        setEnabled(b, true);
}

void CommandButtonState::ShowFileRecalled()
{
    for (CommandButton b : {CommandButton::Save, CommandButton::Print, CommandButton::Clear, CommandButton::Option})
        setEnabled(b, true);
}

void CommandButtonState::ShowCacheCleared()
{
    for (CommandButton b : {CommandButton::Save, CommandButton::Print, CommandButton::Clear})
        setEnabled(b, false);
    setEnabled(CommandButton::Option, true);
}
