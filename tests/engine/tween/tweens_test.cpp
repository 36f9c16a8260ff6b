// The tweening facility: timing, easing, targets that die, kills and the
// list changing under its own callbacks.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/runtime/runtime.h"
#include "engine/tween/tweens.h"

namespace tp {
namespace {

// Stand-ins for UI images: one keeps its colour in a field, one behind accessors.
struct Swatch final : Component {
  glm::vec4 color{1.0f};
};
// Here color is a method and the field is spelled differently, so a fade can only work through the
// getter and setter.
struct Painted final : Component {
  glm::vec4 color() const { return colour_; }
  void setColor(const glm::vec4& c) { colour_ = c; }
  glm::vec4 colour_{1.0f};
};

class TweensTest : public ::testing::Test {
 protected:
  // At 0.02 s a frame, 50 frames make one second; the frame counts in the tests follow from this.
  static constexpr float kFrame = 0.02f;
  void run(int frames) {
    for (int i = 0; i < frames; ++i) rt.frame(kFrame);
  }
  // Makes a root object at a world position. Tests place objects before the tween runs, since a
  // move starts from where its object is.
  GameObject* object(const char* name, glm::vec3 position = glm::vec3(0.0f)) {
    GameObject* go = GameObject::create(name);
    go->transform().setPosition(position);
    return go;
  }

  // The runtime must be declared before the reference below, which is fetched from it: members are
  // initialized in the order of their declaration. Each test gets a fresh fixture and with it a
  // runtime of its own.
  Runtime rt;
  Tweens& tweens = rt.system<Tweens>();
};

TEST_F(TweensTest, MoveXFollowsTheDefaultEasingLandsExactlyAndCallsBackOnce) {
  GameObject* go = object("Card", {1.0f, 2.0f, 3.0f});
  int done = 0;
  // No easing is given, so this runs on the default one.
  tweens.moveX(&go->transform(), 5.0f, 1.0f).onComplete([&] { ++done; });

  run(25);  // half the time: OutQuad has covered three quarters of the way
  // Three quarters of the way from 1 to 5 is 1 + 4 * 0.75 = 4.
  EXPECT_NEAR(go->transform().position().x, 4.0f, 1e-4f);
  EXPECT_EQ(go->transform().position().y, 2.0f);
  EXPECT_EQ(go->transform().position().z, 3.0f);

  run(24);  // the 49th frame is still short of the end
  EXPECT_EQ(done, 0);
  EXPECT_LT(go->transform().position().x, 5.0f);

  run(1);  // 50 frames of 0.02 s make the second, whatever the float rounding
  EXPECT_EQ(go->transform().position().x, 5.0f);
  EXPECT_EQ(done, 1);

  // More frames after the end show that the callback does not come again.
  run(10);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(tweens.activeCount(), 0);
}

TEST_F(TweensTest, XAndYTweensOfOneObjectRunSideBySide) {
  // The promotional character's exit: x and y to 2 at once, circular ease-in.
  GameObject* go = object("Dummy", {-0.6f, 0.0f, 4.0f});
  tweens.moveX(&go->transform(), 2.0f, 1.0f).ease(Ease::InCirc);
  tweens.moveY(&go->transform(), 2.0f, 1.0f).ease(Ease::InCirc);

  run(25);
  const float k = evaluateEase(Ease::InCirc, 0.5f);
  // k is 1 - sqrt(0.75), about 0.134, so x is near -0.25 and y near 0.27. Each tween may write its
  // own axis only; writing the whole position from its start would undo the other.
  EXPECT_NEAR(go->transform().position().x, -0.6f + 2.6f * k, 1e-4f);
  EXPECT_NEAR(go->transform().position().y, 2.0f * k, 1e-4f);

  run(25);
  EXPECT_EQ(go->transform().position(), glm::vec3(2.0f, 2.0f, 4.0f));
}

TEST_F(TweensTest, MoveIsInWorldSpaceMoveLocalAndScaleAreLocal) {
  GameObject* parent = object("Zone", {10.0f, 0.0f, 0.0f});
  // The parent is both shifted and scaled, so world and local targets give clearly different
  // results.
  parent->transform().setLocalScale(glm::vec3(2.0f));
  GameObject* a = object("A");
  GameObject* b = object("B");
  a->transform().setParent(&parent->transform());
  b->transform().setParent(&parent->transform());

  // To reach (0, 1, 0) in the world, A has to end at (-5, 0.5, 0) under its parent.
  tweens.move(&a->transform(), {0.0f, 1.0f, 0.0f}, 0.2f);
  tweens.moveLocal(&b->transform(), {1.0f, 0.0f, 0.0f}, 0.2f);
  tweens.scale(&b->transform(), glm::vec3(0.75f), 0.2f);
  run(10);

  EXPECT_NEAR(glm::length(a->transform().position() - glm::vec3(0.0f, 1.0f, 0.0f)), 0.0f, 1e-5f);
  // Local targets are met exactly, while the world positions pass through the parent's transform
  // and need a tolerance.
  EXPECT_EQ(b->transform().localPosition(), glm::vec3(1.0f, 0.0f, 0.0f));
  // One local unit under a scale of 2 is two world units: 10 + 2 * 1 = 12.
  EXPECT_NEAR(b->transform().position().x, 12.0f, 1e-5f);
  EXPECT_EQ(b->transform().localScale(), glm::vec3(0.75f));
}

TEST_F(TweensTest, DelayWaitsThenStartsFromWhereTheObjectIsThen) {
  GameObject* go = object("Card");
  tweens.moveX(&go->transform(), 10.0f, 1.0f).ease(Ease::Linear).delay(0.5f);

  // 20 frames are 0.4 s, still within the delay of 0.5 s.
  run(20);
  EXPECT_EQ(go->transform().position().x, 0.0f) << "nothing moves during the delay";
  go->transform().setPosition({4.0f, 0.0f, 0.0f});
  run(5);  // the delay is over: the tween starts at 4
  run(25);
  // Half-way from 4 to 10 is 7; a start taken when the tween was requested would give 5.
  EXPECT_NEAR(go->transform().position().x, 7.0f, 1e-4f);
  run(25);
  EXPECT_EQ(go->transform().position().x, 10.0f);
}

TEST_F(TweensTest, TimeScaleZeroFreezesTweensRealTimeTweensGoOn) {
  GameObject* game = object("Game");
  GameObject* menu = object("Menu");
  int done = 0;
  tweens.moveX(&game->transform(), 1.0f, 0.5f).ease(Ease::Linear).onComplete([&] { ++done; });
  tweens.moveX(&menu->transform(), 1.0f, 0.5f).ease(Ease::Linear).unscaledTime();

  run(10);
  Time::setTimeScale(0.0f);
  // Two seconds of real time pass here while game time stands still.
  run(100);
  // Only the 0.2 s before the freeze count: 0.2 / 0.5 = 0.4. The 15 frames after it supply the
  // missing 0.3 s.
  EXPECT_NEAR(game->transform().position().x, 0.4f, 1e-4f);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(menu->transform().position().x, 1.0f);

  Time::setTimeScale(1.0f);
  run(15);
  EXPECT_EQ(game->transform().position().x, 1.0f);
  EXPECT_EQ(done, 1);
}

TEST_F(TweensTest, RealTimeTweensFollowTheWallClockThroughAStall) {
  GameObject* game = object("Game");
  GameObject* menu = object("Menu");
  tweens.moveX(&game->transform(), 1.0f, 1.0f).ease(Ease::Linear);
  tweens.moveX(&menu->transform(), 1.0f, 1.0f).ease(Ease::Linear).unscaledTime();
  rt.frame(2.0f);  // a stall: a synced save, an ad over the game, the app in the background
  EXPECT_NEAR(game->transform().position().x, 1.0f / 3.0f, 1e-4f) << "game time takes at most a third of a second";
  EXPECT_EQ(menu->transform().position().x, 1.0f) << "two seconds of real time have passed";
}

// A character in flight, its bubble fading and a counter, all on one object
// under a parent; each case ends the object's life in its own way half-way.
struct DeathCase {
  const char* name;
  // Each case gets all three objects and destroys the one it is about; the owner is the component
  // the tweens are linked to.
  std::function<void(GameObject* parent, GameObject* item, Component* owner)> kill;
};

TEST_F(TweensTest, TweensOfADestroyedTargetEndQuietly) {
  const DeathCase cases[] = {
      {"object destroyed", [](GameObject*, GameObject* item, Component*) { Destroy(item); }},
      {"parent destroyed", [](GameObject* parent, GameObject*, Component*) { Destroy(parent); }},
      // Comes due on the very frame the tweens would end.
      {"delayed destroy due on the last frame", [](GameObject*, GameObject* item, Component*) { Destroy(item, 0.5f); }},
      {"linked owner destroyed", [](GameObject*, GameObject*, Component* owner) { Destroy(owner->gameObject()); }},
  };
  for (const DeathCase& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one runtime, so each builds its own objects and has to leave no tween behind
    // for the next.
    GameObject* parent = object("Area");
    GameObject* item = object("Person03(Clone)");
    item->transform().setParent(&parent->transform());
    auto* bubble = item->addComponent<Swatch>();
    auto* owner = object("Match")->addComponent<Swatch>();
    int callbacks = 0;
    int writesAfterDeath = 0;
    // The raw pointers may dangle after the kill; a Ref tests false once its object is gone, so
    // the checks and the clean-up go through these.
    Ref<GameObject> itemRef(item);
    Ref<Component> ownerRef(owner);
    // True from the moment a destruction comes due, before the object is removed.
    auto gone = [&] {
      // Each Ref is tested before it is followed, and the order of the terms keeps it so.
      return !itemRef || itemRef->isDestroying() || !ownerRef || ownerRef->gameObject()->isDestroying();
    };
    auto count = [&] { ++callbacks; };

    // Three kinds of target are covered: a transform, a component's colour and a plain value. All
    // three are linked to the owner as well, so its death alone must end them.
    tweens.move(&item->transform(), {0.0f, 5.0f, 0.0f}, 1.0f).onComplete(count).linkTo(owner);
    tweens.fadeImage(bubble, glm::vec4(1.0f, 1.0f, 1.0f, 0.0f), 1.0f).onComplete(count).linkTo(owner);
    // A value tween has no target of its own; the item passed as the last argument ties it to that
    // object's life.
    tweens
        .value(
            0.0f, 1.0f, 1.0f, [&](float) { writesAfterDeath += gone() ? 1 : 0; }, item)
        .onComplete(count)
        .linkTo(owner);

    run(25);
    c.kill(parent, item, owner);
    // Only 25 frames were left to run, so a tween that survived would have finished and called
    // back by now.
    run(50);
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(writesAfterDeath, 0);
    EXPECT_EQ(tweens.activeCount(), 0);
    // Going through the root takes the parent along when the item is still there, as after the
    // owner's death.
    if (itemRef) Destroy(itemRef->transform().root()->gameObject());
    if (ownerRef) Destroy(ownerRef->gameObject());
    // One frame lets these destructions take effect before the next case starts.
    run(1);
  }
}

TEST_F(TweensTest, AFadeEndsQuietlyWhenItsComponentAloneIsDestroyed) {
  GameObject* go = object("Bubble");
  auto* picture = go->addComponent<Swatch>();
  int fadeDone = 0;
  int moveDone = 0;
  tweens.fadeImage(picture, glm::vec4(0.0f), 1.0f).onComplete([&] { ++fadeDone; });
  tweens.moveY(&go->transform(), 1.0f, 1.0f).onComplete([&] { ++moveDone; });
  run(10);
  // Only the component goes; its object lives on, and so must the tween on the transform.
  Destroy(picture);
  run(50);
  EXPECT_EQ(fadeDone, 0);
  EXPECT_EQ(moveDone, 1) << "the object's other tween is not touched";
}

TEST_F(TweensTest, KillEndsOneTweenKillTweensOfEndsEveryTweenOfAnObject) {
  GameObject* a = object("A");
  GameObject* b = object("B");
  auto* picture = a->addComponent<Swatch>();
  int done = 0;
  TweenHandle moveA = tweens.moveX(&a->transform(), 1.0f, 1.0f).onComplete([&] { ++done; });
  tweens.scale(&a->transform(), glm::vec3(2.0f), 1.0f).onComplete([&] { ++done; });
  tweens.fadeImage(picture, glm::vec4(0.0f), 1.0f).onComplete([&] { ++done; });
  tweens.moveX(&b->transform(), 1.0f, 1.0f).ease(Ease::Linear).onComplete([&] { ++done; });

  run(10);
  const float xWhenKilled = a->transform().position().x;
  moveA.kill();
  EXPECT_FALSE(moveA.isActive());
  run(10);
  // A kill leaves the object where it is, with no jump to the target and no further step.
  EXPECT_EQ(a->transform().position().x, xWhenKilled);

  // Three tweens were started on A, but the killed move no longer counts.
  EXPECT_EQ(tweens.killTweensOf(a), 2) << "its transform's scale and its component's colour";
  const glm::vec3 scaleWhenKilled = a->transform().localScale();
  // That makes 60 frames in all, past the full second, so every callback that was still to come
  // has come.
  run(40);
  EXPECT_EQ(a->transform().localScale(), scaleWhenKilled);
  EXPECT_EQ(b->transform().position().x, 1.0f);
  EXPECT_EQ(done, 1) << "only B's tween called back";
}

TEST_F(TweensTest, CompletionCallbacksMayStartAndKillTweens) {
  GameObject* go = object("Pop");
  // Long enough to be still running when the other tween's callback kills it.
  TweenHandle slow = tweens.moveY(&go->transform(), 9.0f, 5.0f);
  int backDone = 0;
  int firstDone = 0;
  tweens.moveX(&go->transform(), 1.0f, 0.2f).onComplete([&] {
    ++firstDone;
    // This kill and the new tween below both change the list of tweens from inside a callback that
    // the tweens' own update is making.
    slow.kill();
    // Chained: there and back again.
    tweens.moveX(&go->transform(), 0.0f, 0.2f).ease(Ease::Linear).onComplete([&] { ++backDone; });
  });

  run(10);
  EXPECT_EQ(firstDone, 1);
  EXPECT_EQ(go->transform().position().x, 1.0f);
  const float yWhenKilled = go->transform().position().y;
  run(5);
  // Five of the chained tween's ten frames have run, so x is half-way back from 1 to 0.
  EXPECT_NEAR(go->transform().position().x, 0.5f, 1e-4f) << "the chained tween starts on the next frame";
  run(5);
  EXPECT_EQ(go->transform().position().x, 0.0f);
  EXPECT_EQ(backDone, 1);
  EXPECT_EQ(go->transform().position().y, yWhenKilled);
  EXPECT_EQ(tweens.activeCount(), 0);
}

TEST_F(TweensTest, BadRequestsAreLoggedAndStartNothing) {
  // Earlier lines are dropped so that the searches below find only what this test logs.
  Debug::clearCapture();
  // A refused request still returns a handle, so the chained calls must work on an empty one, and
  // the callback must never run.
  TweenHandle none = tweens.move(nullptr, glm::vec3(1.0f), 1.0f).ease(Ease::Linear).onComplete([] { FAIL(); });
  EXPECT_TRUE(none.empty());
  EXPECT_FALSE(none.isActive());
  EXPECT_TRUE(Debug::hasLine("Tweens::move: there is no transform to move"));
  GameObject* go = object("Card");
  auto* picture = go->addComponent<Swatch>();
  EXPECT_TRUE(tweens.color(picture, nullptr, nullptr, glm::vec4(0.0f), 1.0f).empty());
  EXPECT_TRUE(Debug::hasLineContaining("needs a getter and a setter"));

  // A negative duration is logged and the tween simply ends on the next frame.
  int done = 0;
  tweens.moveX(&go->transform(), 3.0f, -1.0f).onComplete([&] { ++done; });
  EXPECT_TRUE(Debug::hasLineContaining("duration -1 is not a length of time"));
  // The single frame brings the object to its target and calls back as a normal end would.
  run(1);
  EXPECT_EQ(go->transform().position().x, 3.0f);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(tweens.activeCount(), 0);
}

TEST_F(TweensTest, FadeImageDrivesAColourFieldOrColourAccessors) {
  GameObject* go = object("Comment");
  auto* field = go->addComponent<Swatch>();
  auto* accessors = go->addComponent<Painted>();
  const glm::vec4 clear(1.0f, 1.0f, 1.0f, 0.0f);
  tweens.fadeImage(field, clear, 1.0f).ease(Ease::Linear);
  tweens.fadeImage(accessors, clear, 1.0f).ease(Ease::Linear);
  run(25);
  EXPECT_NEAR(field->color.a, 0.5f, 1e-4f);
  EXPECT_NEAR(accessors->color().a, 0.5f, 1e-4f);
  EXPECT_EQ(field->color.r, 1.0f);
  run(25);
  // At the end both hold the target colour exactly, with no rounding left over from the steps.
  EXPECT_EQ(field->color, clear);
  EXPECT_EQ(accessors->color(), clear);
}

TEST_F(TweensTest, AFreeValueTweenEndsWithItsSceneATweenOfAKeptObjectGoesOn) {
  rt.scenes().add("A", 0, [](Runtime&) {});
  rt.scenes().add("B", 1, [](Runtime&) {});
  rt.loadSceneNow("A");
  GameObject* kept = object("GameManager");
  // This must come before the next scene is loaded, or the object would go with the old one.
  DontDestroyOnLoad(kept);
  int freeWrites = 0;
  // No object is given here, so nothing but the scene bounds this tween's life.
  tweens.value(0.0f, 1.0f, 1.0f, [&](float) { ++freeWrites; });
  tweens.moveX(&kept->transform(), 1.0f, 1.0f);
  run(5);
  // The count is taken right before the load; one more write afterwards would make the comparison
  // fail.
  const int before = freeWrites;
  rt.loadSceneNow("B");
  // With the five frames before the load this is more than the second the kept object's move
  // needs.
  run(50);
  EXPECT_EQ(freeWrites, before);
  EXPECT_EQ(kept->transform().position().x, 1.0f);
}

}  // namespace
}  // namespace tp
