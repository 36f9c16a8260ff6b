/*
 * Plays a timed show on one object and runs a climbing number display. Start launches one
 * coroutine as the clock, which starts a short coroutine per phase, so a phase's own waits do not
 * delay the next. Phases two to five each clear the animator flag the phase before set, so their
 * order matters.
 */
#include "menu/dummy_ad.h"

#include <fmt/format.h>

#include "core/sound_mgr.h"
#include "engine/anim/animator.h"
#include "engine/tween/tweens.h"
#include "engine/ui/text.h"

namespace tp {

// [SECTION] the sequence

std::string DummyAD::phaseLine(const char* text, float seconds) {
  // fmt's plain "{}" of a float is its shortest round-trip text.
  return fmt::format("{}{}", text, seconds);
}

void DummyAD::logPhase(const char* text) {
  Debug::log(phaseLine(text, Time::realtimeSinceStartup()));
}

void DummyAD::Start() {
  // Entries past the sixth are ignored; with fewer, s[5] below would read past the end.
  if (animationSpeeds.size() < 6) {
    Debug::logError(
        fmt::format("DummyAD: {0} phase lengths, six needed; the show does not run", animationSpeeds.size()));
    return;
  }
  const std::vector<float>& s = animationSpeeds;
  StartCoroutine(coAnimation(s[0], s[1], s[2], s[3], s[4], s[5]));
}

// With every length 1, the phases start 2, 3, 4, 5, 6 and 7 seconds in. Nothing waits for sixth:
// it only times the exit slide.
Routine DummyAD::coAnimation(float first, float second, float third, float fourth, float fifth, float sixth) {
  co_await WaitForSeconds{2.0f};
  logPhase("call coFirst");
  StartCoroutine(coFirst(first));
  co_await WaitForSeconds{first};
  logPhase("call coSecond");
  StartCoroutine(coSecond());
  co_await WaitForSeconds{second};
  logPhase("call coThird");
  StartCoroutine(coThird());
  co_await WaitForSeconds{third};
  logPhase("call coFourth");
  StartCoroutine(coFourth(fourth));
  co_await WaitForSeconds{fourth};
  logPhase("call coFifth");
  StartCoroutine(coFifth());
  co_await WaitForSeconds{fifth};
  logPhase("call coSixth");
  StartCoroutine(coSixth(sixth));
  co_await NextFrame{};
}

Routine DummyAD::coFirst(float x) {
  anime->SetBool("isFirst", true);
  Tweens::current().moveX(&transform(), 0.0f, x);
  co_await NextFrame{};
}

Routine DummyAD::coSecond() {
  anime->SetBool("isFirst", false);
  intro->setActive(true);
  co_await WaitForSeconds{0.5f};
  // The second length must exceed this half second, or coThird clears isSecond before it is set
  // and it stays on.
  anime->SetBool("isSecond", true);
  co_await NextFrame{};
}

Routine DummyAD::coThird() {
  anime->SetBool("isSecond", false);
  anime->SetBool("isThird", true);
  co_await NextFrame{};
}

Routine DummyAD::coFourth(float x) {
  anime->SetBool("isThird", false);
  anime->SetBool("isFourth", true);
  Tweens::current().moveX(&transform(), -0.6f, x);
  co_await NextFrame{};
}

Routine DummyAD::coFifth() {
  anime->SetBool("isFourth", false);
  anime->SetBool("isFifth", true);
  SoundMgr::PlayVoice();
  co_await NextFrame{};
}

Routine DummyAD::coSixth(float x) {
  Tweens::current().moveX(&transform(), 2.0f, x).ease(Ease::InCirc);
  Tweens::current().moveY(&transform(), 2.0f, x).ease(Ease::InCirc);
  co_await NextFrame{};
}

// [SECTION] the counter

void DummyADUI::Update() {
  timer -= Time::deltaTime();
  // At most one step a frame, and the overshoot is dropped: at a steady 30 frames a second it
  // steps every second frame, about 195 a second.
  if (timer < 0.0f) {
    score_ += 13;
    timer = 0.05f;
  }
  // The display starts at 3120, which score() leaves out.
  text->text = fmt::format("{0}", score_ + 3120);
}

}  // namespace tp
