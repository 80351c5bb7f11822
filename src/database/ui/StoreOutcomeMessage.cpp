#include "database/ui/StoreOutcomeMessage.h"

#include "config/Interaction.h"

bool TellStoreOutcome(Interaction& ui, const StoreOutcome& outcome)
{
    if (outcome.ok())
        return true;
    if (outcome.status == StoreStatus::EngineFailed)
        ui.showError(outcome.engineText);
    else
        ui.showMessage(RefusalText(outcome), RefusalCaption(outcome), MessageIcon::Information);
    return false;
}
