/*
 * Keeps the enabled flag of each of the eleven command buttons in one array, plus a second array
 * that saveAndDisableButtons fills and restoreButtons copies back. Each show… call first sets what
 * its event allows, then calls applyRules. applyRules switches off whatever the connection flag
 * and the cached-file count forbid, so these rules override any enabling done earlier. Only the
 * show… calls change the flag and the count that applyRules reads.
 */
#include "config/CommandButtons.h"

CommandButtonState::CommandButtonState()
{
    // At creation only what needs no instrument and no data is enabled.
    setEnabled(CommandButton::Recall, true);
    setEnabled(CommandButton::Connect, true);
    setEnabled(CommandButton::Stop, true);
    setEnabled(CommandButton::Option, true);
}

void CommandButtonState::saveAndDisableButtons()
{
    // This copy is what restoreButtons brings back; a second save before a restore overwrites it
    // with the all-disabled state.
    m_saved = m_enabled;
    m_enabled.fill(false);
}

void CommandButtonState::restoreButtons()
{
    // What was remembered before an exchange may no longer hold: a download
    // empties the cache before its files arrive, and may then fail.
    m_enabled = m_saved;
    applyRules();
}

void CommandButtonState::showConnectedState()
{
    // Set before restoreButtons, so the applyRules inside it already closes Options and leaves the
    // link buttons to the loop below.
    m_connected = true;
    restoreButtons();
    m_connectInFront = false;
    for (CommandButton b :
        { CommandButton::Download, CommandButton::CopyImage, CommandButton::Update, CommandButton::Com })
        setEnabled(b, true);
    setEnabled(CommandButton::Option, false);
    m_lamp = true;
}

void CommandButtonState::showDisconnectedState()
{
    // Cleared first, so the restore's applyRules already switches the link buttons off; the loop
    // below repeats that.
    m_connected = false;
    restoreButtons();
    m_connectInFront = true;
    m_lamp = false;
    for (CommandButton b :
        { CommandButton::Download, CommandButton::CopyImage, CommandButton::Update, CommandButton::Com })
        setEnabled(b, false);
    setEnabled(CommandButton::Option, true);
}

void CommandButtonState::ShowFilesArrived()
{
    restoreButtons();
    for (CommandButton b : { CommandButton::Save, CommandButton::Print, CommandButton::Clear, CommandButton::Download,
             CommandButton::CopyImage, CommandButton::Update, CommandButton::Com })
        setEnabled(b, true);
    // Runs again after the loop: with no cached files, the Save, Print and Clear just enabled
    // above are switched off again.
    applyRules();
}

void CommandButtonState::ShowFileRecalled()
{
    // Options is opened here, but applyRules closes it again while an instrument is connected.
    for (CommandButton b : { CommandButton::Save, CommandButton::Print, CommandButton::Clear, CommandButton::Option })
        setEnabled(b, true);
    applyRules();
}

void CommandButtonState::ShowCacheCleared()
{
    m_cachedFiles = 0;
    setEnabled(CommandButton::Option, true);
    applyRules();
}

void CommandButtonState::ShowCachedFileCount(int count)
{
    m_cachedFiles = count;
    applyRules();
}

void CommandButtonState::applyRules()
{
    // A count of zero or below, as after ShowCacheCleared, counts as an empty cache.
    if (m_cachedFiles <= 0) {
        for (CommandButton b : { CommandButton::Save, CommandButton::Print, CommandButton::Clear })
            setEnabled(b, false);
    }
    if (m_connected) {
        setEnabled(CommandButton::Option, false);
    } else {
        for (CommandButton b :
            { CommandButton::Download, CommandButton::CopyImage, CommandButton::Update, CommandButton::Com })
            setEnabled(b, false);
    }
}
