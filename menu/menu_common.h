#pragma once
// What the menu's screens share: saving the live record.

namespace tp {

class GameManager;

namespace menu {

// Saves the live player record (failures are logged by the save itself).
void saveRecord(GameManager& gm);

}  // namespace menu
}  // namespace tp
