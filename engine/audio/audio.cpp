#include "engine/audio/audio.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>
#include <unordered_map>
#include <utility>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/mixer.h"
#include "engine/runtime/log.h"
#include "engine/runtime/runtime.h"

namespace tp {

// [SECTION] backend state

struct Audio::Backend {
  AudioSettings settings;
  AudioMode mode = AudioMode::Unopened;
  bool sdlAudioStarted = false;
  int frequency = 0;
  // The source that owns each channel; empty when the channel is free. Main thread only.
  std::vector<Ref<AudioSource>> owners;
  // What each channel plays, shared with the audio thread under voiceMutex;
  // SDL_mixer's own channels stay unused, the hook mixes these.
  std::mutex voiceMutex;
  std::vector<MixVoice> voices;
  std::unique_ptr<Mixer> mixer;
  // Each clip decoded once into the device's format.
  struct Decoded {
    std::weak_ptr<AudioClip> clip;
    Mix_Chunk* chunk = nullptr;
  };
  std::unordered_map<const AudioClip*, Decoded> decoded;
  // Decoded data of clips that died while a channel still played them.
  std::vector<Mix_Chunk*> retired;

  float duck = 1.0f;
  bool duckChanged = false;

  std::mutex captureMutex;
  std::vector<std::int16_t> capture;
  std::atomic<bool> capturing{false};
};

namespace {

// SDL_mixer has one device per process; this is the backend that opened it.
Audio::Backend* deviceOwner = nullptr;

// About one minute of 16-bit stereo output; a test never needs more.
constexpr size_t kCaptureLimit = 44100 * 2 * 60;

// Runs on SDL's audio thread first in every mix, where music would go: it
// makes the whole mix, every voice through the one limiter.
void mixHook(void* user, Uint8* stream, int len) {
  auto* bd = static_cast<Audio::Backend*>(user);
  std::lock_guard lock(bd->voiceMutex);
  if (!bd->mixer) return;
  bd->mixer->render(bd->voices, reinterpret_cast<std::int16_t*>(stream),
                    len / static_cast<int>(2 * sizeof(std::int16_t)));
}

// Runs on SDL's audio thread after every mix.
void postMix(void* user, Uint8* stream, int len) {
  auto* bd = static_cast<Audio::Backend*>(user);
  if (!bd->capturing.load()) return;
  const auto* samples = reinterpret_cast<const std::int16_t*>(stream);
  const size_t count = static_cast<size_t>(len) / sizeof(std::int16_t);
  std::lock_guard lock(bd->captureMutex);
  const size_t room = kCaptureLimit > bd->capture.size() ? kCaptureLimit - bd->capture.size() : 0;
  bd->capture.insert(bd->capture.end(), samples, samples + std::min(count, room));
}

// Whether a voice still plays the chunk's sound; under voiceMutex.
bool chunkPlaying(const Audio::Backend& bd, Mix_Chunk* chunk) {
  const auto* samples = reinterpret_cast<const std::int16_t*>(chunk->abuf);
  return std::any_of(bd.voices.begin(), bd.voices.end(),
                     [samples](const MixVoice& v) { return v.playing && v.samples == samples; });
}

void retire(Audio::Backend& bd, Mix_Chunk* chunk) {
  if (chunkPlaying(bd, chunk)) {
    bd.retired.push_back(chunk);
  } else {
    Mix_FreeChunk(chunk);
  }
}

}  // namespace

// [SECTION] opening and closing

Audio::Audio(Runtime& runtime) : runtime_(runtime), bd_(std::make_unique<Backend>()) {}

Audio::~Audio() {
  if (bd_->mode == AudioMode::Device) {
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HookMusic(nullptr, nullptr);
    Mix_HaltChannel(-1);
    for (auto& [key, d] : bd_->decoded) Mix_FreeChunk(d.chunk);
    for (Mix_Chunk* c : bd_->retired) Mix_FreeChunk(c);
    Mix_CloseAudio();
    if (deviceOwner == bd_.get()) deviceOwner = nullptr;
  }
  if (bd_->sdlAudioStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Audio::configure(const AudioSettings& settings) {
  if (bd_->mode != AudioMode::Unopened) {
    Debug::logWarning("Audio: settings given after the sound output was opened are ignored");
    return;
  }
  bd_->settings = settings;
}

AudioMode Audio::open() {
  Backend& bd = *bd_;
  if (bd.mode != AudioMode::Unopened) return bd.mode;
  auto goSilent = [&bd](const std::string& why) {
    Debug::logWarning("Audio: no sound device (" + why + "); the game runs without sound");
    bd.mode = AudioMode::Silent;
    return bd.mode;
  };
  if (bd.settings.silent) {
    bd.mode = AudioMode::Silent;
    return bd.mode;
  }
  if (deviceOwner) return goSilent("another runtime of this process holds it");

  const std::string& driver = bd.settings.driver;
  if (!driver.empty()) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver.c_str(), SDL_HINT_OVERRIDE);
  const int started = SDL_InitSubSystem(SDL_INIT_AUDIO);
  if (!driver.empty()) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  if (started != 0) return goSilent(SDL_GetError());
  bd.sdlAudioStarted = true;

  if (Mix_OpenAudioDevice(bd.settings.frequency, AUDIO_S16SYS, 2, bd.settings.chunkSize, nullptr, 0) != 0) {
    const std::string why = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    bd.sdlAudioStarted = false;
    return goSilent(why);
  }
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&frequency, &format, &channels);
  bd.frequency = frequency;
  const int start = std::max(1, bd.settings.startChannels);
  bd.owners.assign(static_cast<size_t>(start), nullptr);
  MixSettings mix;
  mix.frequency = frequency;
  mix.gain = bd.settings.mixGain;
  mix.ceiling = bd.settings.ceiling;
  {
    std::lock_guard lock(bd.voiceMutex);
    bd.voices.assign(static_cast<size_t>(start), MixVoice{});
    bd.mixer = std::make_unique<Mixer>(mix);
  }
  Mix_HookMusic(&mixHook, &bd);
  Mix_SetPostMix(&postMix, &bd);
  deviceOwner = &bd;
  bd.mode = AudioMode::Device;
  return bd.mode;
}

AudioMode Audio::mode() const {
  return bd_->mode;
}

int Audio::channelCount() const {
  return static_cast<int>(bd_->owners.size());
}

int Audio::playingCount() const {
  std::lock_guard lock(bd_->voiceMutex);
  int n = 0;
  for (size_t ch = 0; ch < bd_->owners.size() && ch < bd_->voices.size(); ++ch) {
    if (bd_->owners[ch] && bd_->voices[ch].playing) ++n;
  }
  return n;
}

double Audio::clock() const {
  return runtime_.time().realtime;
}

void Audio::setDuckLevel(float level) {
  const float clamped = std::clamp(level, 0.0f, 1.0f);
  if (clamped == bd_->duck) return;
  bd_->duck = clamped;
  bd_->duckChanged = true;
}

float Audio::duckLevel() const {
  return bd_->duck;
}

int Audio::outputFrequency() const {
  return bd_->frequency;
}

// [SECTION] capture

void Audio::startCapture() {
  {
    std::lock_guard lock(bd_->captureMutex);
    bd_->capture.clear();
  }
  bd_->capturing = true;
}

std::vector<std::int16_t> Audio::takeCapture() {
  std::lock_guard lock(bd_->captureMutex);
  std::vector<std::int16_t> out;
  out.swap(bd_->capture);
  return out;
}

void Audio::stopCapture() {
  bd_->capturing = false;
}

// [SECTION] channels

int Audio::play(AudioSource& source, const std::shared_ptr<AudioClip>& clip, bool loop, float volume) {
  Backend& bd = *bd_;
  if (bd.mode != AudioMode::Device || !clip) return -1;

  Mix_Chunk* chunk = nullptr;
  auto it = bd.decoded.find(clip.get());
  if (it != bd.decoded.end() && it->second.clip.lock() == clip) {
    chunk = it->second.chunk;
  } else {
    if (it != bd.decoded.end()) {
      // A dead clip's entry at the same address.
      std::lock_guard lock(bd.voiceMutex);
      retire(bd, it->second.chunk);
      bd.decoded.erase(it);
    }
    const std::string& wav = clip->wavBytes();
    chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    if (!chunk) {
      Debug::logWarning("Audio: cannot decode the clip " + clip->name() + ": " + Mix_GetError());
      return -1;
    }
    bd.decoded[clip.get()] = {clip, chunk};
    // The mixer has its own copy now.
    clip->releaseBytes();
  }

  int channel = -1;
  for (size_t ch = 0; ch < bd.owners.size(); ++ch) {
    if (!bd.owners[ch]) {
      channel = static_cast<int>(ch);
      break;
    }
  }
  std::lock_guard lock(bd.voiceMutex);
  if (channel < 0) {
    // Every channel is busy: double the table.
    const size_t old = bd.owners.size();
    const size_t grown = std::max<size_t>(old * 2, old + 1);
    bd.owners.resize(grown);
    bd.voices.resize(grown);
    channel = static_cast<int>(old);
  }
  MixVoice& v = bd.voices[static_cast<size_t>(channel)];
  v.samples = reinterpret_cast<const std::int16_t*>(chunk->abuf);
  v.frames = chunk->alen / (2 * sizeof(std::int16_t));
  v.position = 0;
  v.loop = loop;
  v.volume = std::clamp(volume, 0.0f, 1.0f) * bd.duck;
  v.playing = v.frames > 0;
  bd.owners[static_cast<size_t>(channel)] = &source;
  return channel;
}

void Audio::halt(int channel, const AudioSource& source) {
  if (channel < 0 || static_cast<size_t>(channel) >= bd_->owners.size()) return;
  Ref<AudioSource>& owner = bd_->owners[static_cast<size_t>(channel)];
  if (owner.get() != &source) return;
  std::lock_guard lock(bd_->voiceMutex);
  bd_->voices[static_cast<size_t>(channel)].playing = false;
  owner = nullptr;
}

bool Audio::channelPlaying(int channel, const AudioSource& source) const {
  if (channel < 0 || static_cast<size_t>(channel) >= bd_->owners.size()) return false;
  if (bd_->owners[static_cast<size_t>(channel)].get() != &source) return false;
  std::lock_guard lock(bd_->voiceMutex);
  return bd_->voices[static_cast<size_t>(channel)].playing;
}

void Audio::setVolume(int channel, const AudioSource& source, float volume) {
  if (!channelPlaying(channel, source)) return;
  std::lock_guard lock(bd_->voiceMutex);
  bd_->voices[static_cast<size_t>(channel)].volume = std::clamp(volume, 0.0f, 1.0f) * bd_->duck;
}

void Audio::afterUpdate(float) {
  Backend& bd = *bd_;
  if (bd.mode != AudioMode::Device) return;
  const bool duckChanged = std::exchange(bd.duckChanged, false);
  std::lock_guard lock(bd.voiceMutex);
  for (size_t i = 0; i < bd.owners.size(); ++i) {
    MixVoice& v = bd.voices[i];
    AudioSource* owner = bd.owners[i].get();
    if (!owner) {
      v.playing = false;
      bd.owners[i] = nullptr;
      continue;
    }
    if (!v.playing) {
      bd.owners[i] = nullptr;
      continue;
    }
    if (owner->volume != owner->appliedVolume_ || duckChanged) {
      owner->appliedVolume_ = owner->volume;
      v.volume = std::clamp(owner->volume, 0.0f, 1.0f) * bd.duck;
    }
  }
  for (auto it = bd.decoded.begin(); it != bd.decoded.end();) {
    if (it->second.clip.expired()) {
      retire(bd, it->second.chunk);
      it = bd.decoded.erase(it);
    } else {
      ++it;
    }
  }
  auto keep = std::remove_if(bd.retired.begin(), bd.retired.end(), [&bd](Mix_Chunk* c) {
    if (chunkPlaying(bd, c)) return false;
    Mix_FreeChunk(c);
    return true;
  });
  bd.retired.erase(keep, bd.retired.end());
}

}  // namespace tp
