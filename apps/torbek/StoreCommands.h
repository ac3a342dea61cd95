#pragma once

namespace automation {
class Automation;
}

namespace app {

// `store confirm` and `store cancel`: the player's answer on the simulated store's confirmation card.
void AddStoreCommands(automation::Automation& automation);

}  // namespace app
