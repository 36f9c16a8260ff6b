#pragma once
// Haptics: the buzzes that go with the hand's work on the stage: a light tick
// when a character is picked up, a stronger one for a match and a double buzz
// for a wrong drop. They follow this device's haptics switch (DeviceSettings,
// not the player record) and are felt only where the device can buzz.

namespace tp {

class Haptics {
 public:
  static void PickUp();
  static void Match();
  static void WrongDrop();

  // Whether the buzzes are on for this device (on when no game manager lives).
  static bool enabled();
};

}  // namespace tp
