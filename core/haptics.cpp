/*
 * Each buzz asks enabled() first and then hands the platform a pattern with a strength, 0.25 for
 * the lightest and 0.9 for the strongest.
 */
#include "core/haptics.h"

#include <array>

#include "core/game_manager.h"
#include "engine/platform/platform.h"

namespace tp {

namespace {

// On and off times in milliseconds.
constexpr std::array<int, 1> kPickUp = {12};
constexpr std::array<int, 1> kMatch = {40};
// 45 ms on, 70 off and 45 on: two pulses in 160 ms.
constexpr std::array<int, 3> kWrongDrop = {45, 70, 45};

}  // namespace

bool Haptics::enabled() {
  const GameManager* gm = GameManager::Instance();
  return !gm || gm->settings.haptics;
}

void Haptics::PickUp() {
  if (enabled()) platform::vibrate(kPickUp, 0.25f);
}

void Haptics::Match() {
  if (enabled()) platform::vibrate(kMatch, 0.7f);
}

void Haptics::WrongDrop() {
  if (enabled()) platform::vibrate(kWrongDrop, 0.9f);
}

}  // namespace tp
