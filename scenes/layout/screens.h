#pragma once
// Every screen's layout, one entry point per screen. Each builds its screen
// under the canvas, with its children and button bindings, hidden where the
// game shows it later, and returns the screen's component (or, for a screen
// that has no component yet, its object). A scene builder calls one line per
// screen and hands the results to the components that show them.
//
// Adding a screen: its component in screens/ (or menu/), its layout in a file
// of its own here, and its line in this list and in the scene builder.

#include <string>

namespace tp {

class Button;
class ComboSystem;
class DebugScript;
class FirstTip;
class GameObject;
class GoogleAD;
class GoogleADTest;
class GoogleMobileAdTest;
class Image;
class SceneMgr;
class Timer;
class Toast;
class Transform;
struct Place;
class UI_Ad;
class UI_BottomPanel;
class UI_Clear;
class UI_Fail;
class UI_MainMenu;
class UI_Option;
class UI_Pause;
class UI_PostView;
class UI_Profile;
class UI_ResetQuestion;
class UI_StageIntro;
class UI_StartPlat;
class UI_TopPanel;
class UI_Tutorial;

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
// The stage's opening: a fade from white with the intro sound.
UI_StageIntro* buildUiStageIntro(Transform* canvas);
// The tutorial stage's hint overlay and its skip button.
UI_Tutorial* buildUiTutorial(Transform* canvas);

// [SECTION] over a stopped or decided stage, all hidden; each takes every press
// The reward multiplier screen after a clear.
UI_Ad* buildUiAd(Transform* canvas);
// The fail screen; its reward extends `timer`.
UI_Fail* buildUiFail(Transform* canvas, Timer* timer);
// The pause screen, opened by the top panel.
UI_Pause* buildUiPause(Transform* canvas);
// The clear screen: the published post.
UI_Clear* buildUiClear(Transform* canvas);
// The post start screen under the given name ("PlatStartPanel" over a stage,
// "platStartUI" in the main scene). Hidden.
UI_StartPlat* buildUiStartPlat(Transform* canvas, const std::string& name);

// [SECTION] the main scene
// The card that covers the first entry of a run and fades (UI_FadeInOut with this fade time).
GameObject* buildIntroPanel(Transform* canvas, float fadeTime);
// The opening shot's overlay, hidden until the shot shows it.
GameObject* buildIntroOverlay(Transform* canvas);
// The options screen, and the credits panel it opens (built after it). Hidden.
UI_Option* buildUiOption(Transform* canvas);
GameObject* buildUiCredit(Transform* canvas);
// The question before the progress is deleted, opened from the options (built after them). Hidden.
UI_ResetQuestion* buildResetQuestion(Transform* canvas);
// The profile picture picker with its nine slots. Hidden.
UI_Profile* buildUiProfile(Transform* canvas);
// The main panel: the profile page with the gallery; the debug button only in a
// --debug game. Hidden until the intro is over. The screens it opens are built
// after it, over it, and handed to its fields by the scene builder.
UI_MainMenu* buildUiMainMenu(Transform* canvas, bool debug);
// The post view the gallery's tiles open. Hidden.
UI_PostView* buildUiPostView(Transform* canvas);
// The tester's panel with its number field. Hidden.
DebugScript* buildDebugUi(Transform* canvas);

// [SECTION] parts of several screens
// A first-time tip under `parent`, shown once per player by FirstTip::Show.
FirstTip* buildFirstTip(Transform* parent, const std::string& tip, const std::string& text, const Place& place);

// [SECTION] over every scene
// The toast: a short notice above every screen, on a canvas of its own kept
// across scene loads. Made on its first notice (Toast::Show).
Toast* buildToast();

// [SECTION] the ad test scene: the same test panel under three names, stacked
GoogleAD* buildGoogleAD(Transform* canvas);
GoogleADTest* buildGoogleADTest(Transform* canvas);
GoogleMobileAdTest* buildGoogleMobileAdTest(Transform* canvas);

}  // namespace tp
