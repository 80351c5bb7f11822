/*
 * Turns a write outcome into at most one message: an engine failure in the error box, any other
 * refusal in an information box.
 */
#include "database/ui/StoreOutcomeMessage.h"

#include "config/Interaction.h"

bool tellStoreOutcome(Interaction& ui, const StoreOutcome& outcome)
{
    if (outcome.ok())
        return true;
    if (outcome.status == StoreStatus::EngineFailed)
        ui.showError(outcome.engineText);
    else
        ui.showMessage(refusalText(outcome), refusalCaption(outcome), MessageIcon::Information);
    return false;
}
