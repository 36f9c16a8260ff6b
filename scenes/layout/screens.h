#pragma once
// Every screen's layout, one entry point per screen. Each builds its screen
// under the canvas, with its children and button bindings, hidden where the
// game shows it later, and returns the screen's component (or, for a screen
// that has no component yet, its object). A scene builder calls one line per
// screen and hands the results to the components that show them.
//
// Adding a screen: its component in screens/ (or menu/), its layout in a file
// of its own here, and its line in this list and in the scene builder.

namespace tp {

class ComboSystem;
class GameObject;
class Image;
class Timer;
class Transform;
class UI_BottomPanel;
class UI_TopPanel;

// [SECTION] over a running stage
// The account header; child 1 is the comment area. Hidden until play starts.
UI_TopPanel* buildUiTopPanel(Transform* canvas);
// The comment bubble the match zone copies into the top panel's comment area (a prefab).
Image* buildCommentBubble();
// Which post this is and the pairs left. Hidden until play starts.
UI_BottomPanel* buildUiBottomPanel(Transform* canvas);
// The countdown bar under the header.
Timer* buildTimerBar(Transform* canvas);
// The combo label over the zone, see-through while no combo runs.
ComboSystem* buildComboLabel(Transform* canvas);

// [SECTION] after a decision; titled cards until their screens arrive, all hidden
GameObject* buildAdPanel(Transform* canvas);
GameObject* buildFailPanel(Transform* canvas);
GameObject* buildPausePanel(Transform* canvas);
GameObject* buildClearPanel(Transform* canvas);
GameObject* buildPlatStartPanel(Transform* canvas);

}  // namespace tp
