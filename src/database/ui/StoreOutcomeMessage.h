#pragma once
#include "database/DatabaseOutcome.h"

class Interaction;

// Tells the user why a write of stored data did not happen: a refusal by the
// program's own rules in a message box with its caption, the engine's words
// in the general error box. True, and nothing shown, when it was done.
bool tellStoreOutcome(Interaction& ui, const StoreOutcome& outcome);
