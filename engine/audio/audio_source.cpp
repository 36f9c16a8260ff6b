/*
 * Plays a clip through the Audio system, or counts it on the clock when no mixer channel is given.
 * play() ends any earlier playback, then leaves either channel_ or the timed_ fields in use, and
 * isPlaying() asks whichever applies. Disabling and destroying the component both end playback
 * through stop().
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/runtime/runtime.h"

namespace tp {

AudioSource::AudioSource(const AudioSource& other)
    : Component(other), clip(other.clip), loop(other.loop), volume(other.volume), playOnAwake(other.playOnAwake) {}

Audio& AudioSource::audio() const {
  return runtime().system<Audio>();
}

void AudioSource::play() {
  if (!clip) {
    Debug::logWarning("AudioSource on " + name() + " has no clip to play");
    return;
  }
  if (!isActiveAndEnabled()) {
    Debug::logWarning("AudioSource on " + name() + " cannot play while it is inactive or disabled");
    return;
  }
  stop();
  Audio& a = audio();
  a.open();
  appliedVolume_ = volume;
  channel_ = a.play(*this, clip, loop, volume);
  if (channel_ < 0) {
    // No mixer (silent mode, or the clip would not play): the source still
    // reports playing for as long as the clip would sound.
    timed_ = true;
    // Length and looping are saved here, so later changes to clip or loop leave a timed play as it
    // began.
    startedAt_ = a.clock();
    timedLength_ = clip->length();
    timedLoop_ = loop;
  }
}

void AudioSource::stop() {
  if (channel_ >= 0) audio().halt(channel_, *this);
  channel_ = -1;
  timed_ = false;
}

bool AudioSource::isPlaying() const {
  if (channel_ >= 0) return audio().channelPlaying(channel_, *this);
  if (!timed_) return false;
  if (timedLoop_) return true;
  // The small tolerance counts a clock that lands a rounding error short of the end as finished.
  return audio().clock() - startedAt_ < static_cast<double>(timedLength_) - 1e-6;
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip) play();
}

void AudioSource::OnDisable() {
  stop();
}

void AudioSource::OnDestroy() {
  stop();
}

}  // namespace tp
