#pragma once
// AudioSource: plays one clip at a time on its object, once or looping, at a
// volume from 0 to 1. Any number of sources play at once.

#include <memory>

#include "engine/runtime/component.h"

namespace tp {

class Audio;
class AudioClip;

class AudioSource : public Component {
 public:
  AudioSource() = default;
  // A copy has its settings, not its playback.
  AudioSource(const AudioSource& other);

  std::shared_ptr<AudioClip> clip;
  bool loop = false;
  float volume = 1.0f;  // 0 to 1; a change is heard from the next frame
  // Starts the clip each time the source becomes active and enabled.
  bool playOnAwake = false;

  // Plays the clip from its start (restarting it when it already plays).
  // Without a clip it logs a warning and does nothing.
  void play();
  void stop();
  bool isPlaying() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class Audio;
  Audio& audio() const;

  int channel_ = -1;        // mixer channel, -1 when not on the mixer
  bool timed_ = false;      // playing without the mixer: counted on the clock
  double startedAt_ = 0.0;  // clock() when a timed play began
  float timedLength_ = 0.0f;
  bool timedLoop_ = false;
  float appliedVolume_ = 1.0f;
};

}  // namespace tp
