#pragma once
// Audio: the runtime's sound output on SDL2_mixer. SDL_mixer opens the device
// and decodes clips; the mix itself is our own (engine/audio/mixer.h): sources
// play clips on channels, every channel is summed in floating point under one
// limiter that keeps the output below full scale, and the channel table grows
// as more sources play at once.
//
// Modes
//   Device  a sound device is open (SDL's "dummy" and "disk" drivers count)
//   Silent  no device: asked for, or opening one failed (logged once). Clips
//           still know their lengths and sources report playing for the clip's
//           length in real (unscaled) time, so the game goes on unchanged.
//
// The device opens on first use (a source that plays) or with open().
// SDL_mixer holds one device per process: while one Audio has it open, another
// runs silent.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/subsystem.h"

namespace tp {

class AudioClip;
class AudioSource;
class Runtime;

struct AudioSettings {
  std::string driver;     // SDL audio driver ("dummy", "disk", ...); empty: SDL_AUDIODRIVER or SDL's choice
  bool silent = false;    // never open a device
  int frequency = 44100;  // output rate; the output is always 16-bit stereo
  int chunkSize = 1024;   // frames per mix
  int startChannels = 16;
  // Every source is mixed at this share of its volume, leaving room for several
  // at once; the limiter keeps the sum at or under `ceiling` (about -1 dBFS).
  float mixGain = 0.7f;
  float ceiling = 0.891f;
  // Clips at least this long, read from a 16-bit stereo PCM WAV file at the
  // output rate, stream from their file as they play instead of being held
  // whole (the themes); shorter ones and other formats are decoded once.
  float streamFromSeconds = 8.0f;
};

enum class AudioMode { Unopened, Device, Silent };

class Audio final : public Subsystem {
 public:
  explicit Audio(Runtime& runtime);
  ~Audio() override;
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  // Settings for the next open; ignored (with a warning) once open.
  void configure(const AudioSettings& settings);
  // Opens the device once; later calls return the mode.
  AudioMode open();
  AudioMode mode() const;
  int channelCount() const;
  // Channels playing a source now.
  int playingCount() const;

  // Capture of the mixed output (Device mode): interleaved 16-bit stereo frames
  // at outputFrequency(), from startCapture() on.
  void startCapture();
  std::vector<std::int16_t> takeCapture();
  void stopCapture();
  int outputFrequency() const;

  // Real seconds that silent sources count in.
  double clock() const;

  // Every source sounds at this share (0 to 1) of its own volume: a full-screen
  // ad shown over the game ducks the game's music. Heard from the next frame.
  void setDuckLevel(float level);
  float duckLevel() const;

  // --- used by AudioSource. A channel of -1 means "not on the mixer".
  int play(AudioSource& source, const std::shared_ptr<AudioClip>& clip, bool loop, float volume);
  void halt(int channel, const AudioSource& source);
  bool channelPlaying(int channel, const AudioSource& source) const;
  void setVolume(int channel, const AudioSource& source, float volume);

  // Frees the channels of finished or destroyed sources and the decoded data of
  // clips nobody holds any more.
  void afterUpdate(float dt) override;

  struct Backend;

 private:
  // Plays a long clip read from its file as it goes (see Backend::Stream).
  int playStreamed(AudioSource& source, const std::shared_ptr<AudioClip>& clip, bool loop, float volume);

  Runtime& runtime_;
  std::unique_ptr<Backend> bd_;
};

}  // namespace tp
