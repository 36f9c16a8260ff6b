#pragma once
// What the menu's screens share: the click sound every button plays before it
// acts, and saving the live record.

namespace tp {

class GameManager;

namespace menu {

// The sound manager's "Button" effect with its click clip at volume 1.
void playClick();
// Saves the live player record (failures are logged by the save itself).
void saveRecord(GameManager& gm);

}  // namespace menu
}  // namespace tp
