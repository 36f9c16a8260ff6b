#include "engine/audio/audio.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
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
  // Long music is read from its file as it plays, into a ring per channel:
  // the main thread fills it ahead, the audio thread plays from it.
  struct Stream {
    std::FILE* file = nullptr;
    long dataOffset = 0;
    long dataFrames = 0;
    long nextFrame = 0;  // the next frame of the file to read
    bool loop = false;
    bool ended = false;  // the file is read out and does not loop
    std::vector<std::int16_t> ring;
    ~Stream() {
      if (file) std::fclose(file);
    }
  };
  std::vector<std::unique_ptr<Stream>> streams;  // per channel, empty when it plays from memory
  // Each clip decoded once into the device's format.
  struct Decoded {
    // Weak, so the cache does not keep a clip alive; its expiry tells afterUpdate() to drop the
    // chunk.
    std::weak_ptr<AudioClip> clip;
    Mix_Chunk* chunk = nullptr;
  };
  std::unordered_map<const AudioClip*, Decoded> decoded;
  // Decoded data of clips that died, until no channel plays them, and those
  // being freed now.
  std::vector<Mix_Chunk*> retired;
  std::vector<Mix_Chunk*> freeing;

  float duck = 1.0f;
  // Tells the next afterUpdate() to set the volume of every owned, playing channel again, even
  // where the source's own volume is unchanged.
  bool duckChanged = false;

  // Guards `capture`, which the audio thread fills while the game thread clears or takes it.
  std::mutex captureMutex;
  std::vector<std::int16_t> capture;
  std::atomic<bool> capturing{false};
};

namespace {

// SDL_mixer has one device per process; this is the backend that opened it.
Audio::Backend* deviceOwner = nullptr;

// About one minute of 16-bit stereo output; a test never needs more.
constexpr size_t kCaptureLimit = 44100 * 2 * 60;

// A stream's ring: the themes run over a minute, and held whole they would
// cost 10 MB and more each.
constexpr double kRingSeconds = 1.5;   // what a stream keeps ready: outlasts a slow frame or a scene load
constexpr size_t kTopUpFrames = 4096;  // a stream is filled once this much of its ring is free

// Reads up to `frames` stereo frames of the stream's file into `out`, going
// round to the start when it loops; fewer once a file that does not loop ends.
size_t readFrames(Audio::Backend::Stream& s, std::int16_t* out, size_t frames) {
  size_t done = 0;
  while (done < frames) {
    if (s.nextFrame >= s.dataFrames) {
      if (!s.loop || std::fseek(s.file, s.dataOffset, SEEK_SET) != 0) {
        s.ended = true;
        break;
      }
      s.nextFrame = 0;
    }
    const size_t want = std::min(frames - done, static_cast<size_t>(s.dataFrames - s.nextFrame));
    const size_t got = std::fread(out + done * 2, 2 * sizeof(std::int16_t), want, s.file);
    if (got == 0) {
      s.ended = true;  // a file cut short or gone: the stream ends where it could read
      break;
    }
    s.nextFrame += static_cast<long>(got);
    done += got;
  }
  return done;
}

// Fills the free part of a streamed channel's ring from its file. The audio
// thread only ever plays the frames counted available, so the free part is
// written without the lock and counted in under it.
void topUp(Audio::Backend& bd, size_t channel, bool whole) {
  Audio::Backend::Stream& s = *bd.streams[channel];
  const size_t capacity = s.ring.size() / 2;
  size_t position = 0, available = 0;
  {
    std::lock_guard lock(bd.voiceMutex);
    const MixVoice& v = bd.voices[channel];
    if (!v.streamed || v.samples != s.ring.data()) return;
    position = v.position;
    available = v.available;
  }
  const size_t room = capacity - available;
  if (s.ended || room == 0 || (!whole && room < kTopUpFrames)) return;
  size_t write = (position + available) % capacity;
  size_t added = 0;
  while (added < room && !s.ended) {
    const size_t run = std::min(room - added, capacity - write);
    const size_t got = readFrames(s, s.ring.data() + write * 2, run);
    added += got;
    write = (write + got) % capacity;
    if (got < run) break;
  }
  std::lock_guard lock(bd.voiceMutex);
  MixVoice& v = bd.voices[channel];
  if (!v.streamed || v.samples != s.ring.data()) return;
  v.available += added;
  v.streamEnded = s.ended;
}

// A channel no source holds: the lowest free one, or a new half of the table.
int freeChannel(Audio::Backend& bd) {
  for (size_t ch = 0; ch < bd.owners.size(); ++ch) {
    if (!bd.owners[ch]) return static_cast<int>(ch);
  }
  const size_t old = bd.owners.size();
  const size_t grown = std::max<size_t>(old * 2, old + 1);
  std::lock_guard lock(bd.voiceMutex);
  bd.owners.resize(grown);
  bd.voices.resize(grown);
  bd.streams.resize(grown);
  return static_cast<int>(old);
}

// A source's volume as its voice plays it: clamped, and ducked.
float voiceVolume(const Audio::Backend& bd, float volume) {
  return std::clamp(volume, 0.0f, 1.0f) * bd.duck;
}

// Sets a channel's voice playing `frames` of `samples` from the start. Under
// the lock, so the audio thread has let go of what played there before.
void startVoice(Audio::Backend& bd, size_t channel, const std::int16_t* samples, size_t frames, bool loop, float volume,
                bool streamed) {
  std::lock_guard lock(bd.voiceMutex);
  MixVoice& v = bd.voices[channel];
  v = MixVoice{};
  v.samples = samples;
  v.frames = frames;
  v.loop = loop;
  v.volume = voiceVolume(bd, volume);
  v.streamed = streamed;
  v.playing = frames > 0;
}

// Ends a channel's stream once its voice no longer plays (under the lock), so
// the audio thread is done with the ring before it goes.
void endStream(Audio::Backend& bd, size_t channel) {
  if (channel < bd.streams.size()) bd.streams[channel].reset();
}

bool streamable(const Audio::Backend& bd, const AudioClip& clip) {
  const auto& pcm = clip.pcmFile();
  return SDL_BYTEORDER == SDL_LIL_ENDIAN && pcm && pcm->bitsPerSample == 16 && clip.channels() == 2 &&
         clip.frequency() == bd.frequency && clip.length() >= bd.settings.streamFromSeconds;
}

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
  // Tested before the lock, so the audio thread never waits on the mutex while capture is off.
  if (!bd->capturing.load()) return;
  const auto* samples = reinterpret_cast<const std::int16_t*>(stream);
  const size_t count = static_cast<size_t>(len) / sizeof(std::int16_t);
  std::lock_guard lock(bd->captureMutex);
  // Samples beyond the limit are dropped, not wrapped round. The limit is 5,292,000 samples, which
  // at 48000 Hz is about 55 seconds.
  const size_t room = kCaptureLimit > bd->capture.size() ? kCaptureLimit - bd->capture.size() : 0;
  bd->capture.insert(bd->capture.end(), samples, samples + std::min(count, room));
}

// Whether a voice still plays the chunk's sound; under voiceMutex.
bool chunkPlaying(const Audio::Backend& bd, Mix_Chunk* chunk) {
  const auto* samples = reinterpret_cast<const std::int16_t*>(chunk->abuf);
  return std::any_of(bd.voices.begin(), bd.voices.end(),
                     [samples](const MixVoice& v) { return v.playing && v.samples == samples; });
}

// A chunk no clip holds any more waits in `retired` until no voice plays it.
void retire(Audio::Backend& bd, Mix_Chunk* chunk) {
  bd.retired.push_back(chunk);
}

// Frees the retired chunks no voice plays. Mix_FreeChunk takes the sound
// device's lock, which the audio thread holds while it waits for voiceMutex
// in the hook: so they are picked under voiceMutex and freed outside it.
void freeRetired(Audio::Backend& bd) {
  if (bd.retired.empty()) return;
  {
    std::lock_guard lock(bd.voiceMutex);
    auto idle = std::stable_partition(bd.retired.begin(), bd.retired.end(),
                                      [&bd](Mix_Chunk* c) { return chunkPlaying(bd, c); });
    bd.freeing.assign(idle, bd.retired.end());
    bd.retired.erase(idle, bd.retired.end());
  }
  for (Mix_Chunk* c : bd.freeing) Mix_FreeChunk(c);
  bd.freeing.clear();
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
  bd.streams.resize(static_cast<size_t>(start));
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
  // Swapping keeps the lock short. Capturing goes on, so repeated calls return successive pieces
  // of the output.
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

  if (streamable(bd, *clip)) return playStreamed(source, clip, loop, volume);

  Mix_Chunk* chunk = nullptr;
  auto it = bd.decoded.find(clip.get());
  if (it != bd.decoded.end() && it->second.clip.lock() == clip) {
    chunk = it->second.chunk;
  } else {
    if (it != bd.decoded.end()) {
      // A dead clip's entry at the same address.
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

  const int channel = freeChannel(bd);
  const auto ch = static_cast<size_t>(channel);
  startVoice(bd, ch, reinterpret_cast<const std::int16_t*>(chunk->abuf), chunk->alen / (2 * sizeof(std::int16_t)), loop,
             volume, false);
  endStream(bd, ch);
  bd.owners[ch] = &source;
  return channel;
}

int Audio::playStreamed(AudioSource& source, const std::shared_ptr<AudioClip>& clip, bool loop, float volume) {
  Backend& bd = *bd_;
  const AudioClip::PcmFile& pcm = *clip->pcmFile();
  auto stream = std::make_unique<Backend::Stream>();
  stream->file = std::fopen(pcm.path.c_str(), "rb");
  if (!stream->file || std::fseek(stream->file, pcm.dataOffset, SEEK_SET) != 0) {
    Debug::logWarning("Audio: cannot read the sound " + pcm.path);
    return -1;
  }
  stream->dataOffset = pcm.dataOffset;
  stream->dataFrames = clip->frames();
  stream->loop = loop;
  const auto capacity = static_cast<size_t>(kRingSeconds * bd.frequency);
  stream->ring.assign(capacity * 2, 0);

  const int channel = freeChannel(bd);
  const auto ch = static_cast<size_t>(channel);
  // The voice plays the new ring (empty for now) before a stream that played here goes.
  startVoice(bd, ch, stream->ring.data(), capacity, loop, volume, true);
  bd.streams[ch] = std::move(stream);
  topUp(bd, ch, true);
  bd.owners[ch] = &source;
  return channel;
}

void Audio::halt(int channel, const AudioSource& source) {
  if (channel < 0 || static_cast<size_t>(channel) >= bd_->owners.size()) return;
  Ref<AudioSource>& owner = bd_->owners[static_cast<size_t>(channel)];
  if (owner.get() != &source) return;
  {
    std::lock_guard lock(bd_->voiceMutex);
    bd_->voices[static_cast<size_t>(channel)].playing = false;
  }
  endStream(*bd_, static_cast<size_t>(channel));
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
  bd_->voices[static_cast<size_t>(channel)].volume = voiceVolume(*bd_, volume);
}

void Audio::afterUpdate(float) {
  Backend& bd = *bd_;
  if (bd.mode != AudioMode::Device) return;
  const bool duckChanged = std::exchange(bd.duckChanged, false);
  std::unique_lock lock(bd.voiceMutex);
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
      v.volume = voiceVolume(bd, owner->volume);
    }
  }
  lock.unlock();
  // Streams of freed channels go; the others read on ahead, outside the lock.
  for (size_t i = 0; i < bd.streams.size(); ++i) {
    if (!bd.streams[i]) continue;
    if (!bd.owners[i]) {
      endStream(bd, i);
    } else {
      topUp(bd, i, false);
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
  freeRetired(bd);
}

}  // namespace tp
