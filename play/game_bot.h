#pragma once
// GameBot: plays the whole game the way a player does, through real pointer
// input only, finding every screen and button by its object name: the main
// menu, the post start screen, the picture picker and the options, the stage
// (AutoplayBot), pause, the multiplier, the clear and fail screens and the ads
// on top of them. Its choices come from its own seeded generator, so the same
// seed and the same game give the same run.
//
// A screen the game does not have (yet) is passed over: the bot chooses among
// the buttons that exist and reach a press.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/input/pointer_gesture.h"
#include "engine/runtime/object.h"
#include "play/autoplay_bot.h"

namespace tp {

class GameObject;
class Runtime;
class StageMgr;

struct GameBotDef {
  AutoplayDef stage;
  // Ends the run (status 0) once this many posts are published and booked; 0 plays on.
  std::int64_t posts = 0;
  // Unscaled seconds without a published post after which the bot gives up
  // and ends the run with status 3 (a stalled game).
  float stallSeconds = 900.0f;
};

// The clear screen with nothing over it (its post's ad closed): where every
// published post is counted, and where the last one ends the bot's run.
bool clearScreenUncovered(Runtime& runtime);

// What the bot did that a checker needs to know of.
enum class BotEvent {
  Published,  // a post was published: Posts went up by one (or stayed at its largest)
  Banked,     // the stage's followers were kept (clear, or home from pause)
  Dropped,    // the stage's followers were thrown away (retry, home from fail)
};

class GameBot {
 public:
  explicit GameBot(GameBotDef def);
  // Runs after each frame and scripts the pointer for the next one.
  void step(Runtime& runtime, float dt);

  std::int64_t published() const { return published_; }
  // The followers the bot saw won in every stage it kept, plus the record's
  // followers when it first saw it.
  std::int64_t countedFollowers() const { return counted_; }
  bool stalled() const { return stalled_; }
  // Taps made, by button name, joined: "ADButton NextPostsButton ...", for tests.
  const std::string& trail() const { return trail_; }
  std::function<void(BotEvent)> onEvent;

 private:
  // Starts a tap on the first active object of that name when a press reaches it.
  bool tap(Runtime& rt, const std::string& name);
  bool active(Runtime& rt, const std::string& name) const;
  // One of the names, weighted, among those a press reaches now.
  bool tapOneOf(Runtime& rt, std::initializer_list<std::pair<const char*, int>> weighted);
  bool onScreens(Runtime& rt);
  bool onMenu(Runtime& rt);
  void watchRecord(Runtime& rt);
  int roll(int n) { return rng_.range(0, n); }
  float uniform(float a, float b) { return rng_.range(a, b); }

  GameBotDef def_;
  AutoplayBot stageBot_;
  RandomSource rng_;
  PointerGesture gesture_;
  bool tapping_ = false;
  std::string lastTap_;
  float wait_ = 0.5f;
  float sincePost_ = 0.0f;
  int optionSteps_ = 0;
  bool naming_ = false;  // the name field was pressed; type, then save
  bool adPanelOpen_ = false;
  bool wantAd_ = false;
  float adPanelSeconds_ = 0.0f;

  bool seenRecord_ = false;
  std::int64_t lastPosts_ = 0;
  // The stage whose post was counted last.
  Ref<StageMgr> publishedStage_;
  std::int64_t published_ = 0;
  std::int64_t counted_ = 0;
  std::int64_t stageFollowers_ = 0;  // shown by the stage's top panel
  bool stalled_ = false;
  std::string trail_;
};

}  // namespace tp
