// Clips, sources and the mixer: lengths, what the mix really holds, channels
// that grow, and the silent mode when there is no sound device.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include <unistd.h>

#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/runtime/log.h"
#include "engine/runtime/runtime.h"

namespace tp {
namespace {

// Generates sine tones, plays them through AudioSource components and checks what the mixer put
// out, along with how clips are read from WAV and Ogg data. The clip tests need no device, while
// the device tests open SDL's dummy driver, which mixes in real time, so they sleep as well as
// step frames. A clip goes to a source, play puts it on a channel, and a capture taken from Audio
// shows the mixed samples. The silent tests have no mixer, so frame steps alone move their sources
// forward. Audio must be configured before it is opened or first played.
std::vector<float> sine(float seconds, int rate, float amplitude, int channels = 1) {
  const int frames = static_cast<int>(std::lround(seconds * rate));
  std::vector<float> out;
  for (int i = 0; i < frames; ++i) {
    const float v = amplitude * std::sin(2.0f * 3.14159265f * 440.0f * static_cast<float>(i) / rate);
    for (int c = 0; c < channels; ++c) out.push_back(v);
  }
  return out;
}

std::shared_ptr<AudioClip> tone(float seconds, float amplitude = 0.8f) {
  return AudioClip::fromSamples("Tone", sine(seconds, 44100, amplitude), 1, 44100);
}

AudioSource* makeSource(const std::shared_ptr<AudioClip>& clip, const std::string& name = "Speaker") {
  auto* s = GameObject::create(name)->addComponent<AudioSource>();
  s->clip = clip;
  return s;
}

// Returns 0 for an empty capture too, so a check for silence must first make sure that samples
// arrived. Each sample is widened to int because the magnitude of -32768 does not fit in 16 bits.
int peak(const std::vector<std::int16_t>& samples) {
  int p = 0;
  for (std::int16_t s : samples) p = std::max(p, std::abs(static_cast<int>(s)));
  return p;
}

// Runs frames of real time until the source has finished (or the time is up) and
// returns everything the mixer put out meanwhile.
std::vector<std::int16_t> playAndCapture(Runtime& rt, Audio& audio, AudioSource* source, double maxSeconds) {
  // Capture starts before play so that the opening samples of the clip are included.
  audio.startCapture();
  source->play();
  std::vector<std::int16_t> all;
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxSeconds);
  while (source->isPlaying() && std::chrono::steady_clock::now() < end) {
    // The sleep gives the mixer real time to work and the frame moves the game side on by the same
    // 20 ms; the deadline keeps a source that never ends from hanging the test.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    rt.frame(0.02f);
  }
  // One more mix period so the clip's tail is in the capture.
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  all = audio.takeCapture();
  audio.stopCapture();
  return all;
}

// [SECTION] clips

TEST(AudioClip, LengthIsFramesOverRate) {
  struct Case {
    int rate;
    int channels;
    size_t samples;
    float seconds;
  } cases[] = {
      {22050, 1, 5512, 5512.0f / 22050.0f},
      {44100, 2, 88200, 1.0f},
      {44100, 2, 88201, 1.0f},  // a half frame at the end is dropped
      {8000, 1, 0, 0.0f},
  };
  for (const Case& c : cases) {
    // Samples are counted across channels: 88201 samples in stereo make 44100 whole frames, so the
    // length is still exactly 1 s.
    auto clip = AudioClip::fromSamples("c", std::vector<float>(c.samples, 0.1f), c.channels, c.rate);
    EXPECT_FLOAT_EQ(clip->length(), c.seconds) << c.rate << " Hz, " << c.samples << " samples";
    EXPECT_EQ(clip->frequency(), c.rate);
  }
}

TEST(AudioClip, LoadsAWavFileWithItsNameAndLength) {
  const auto dir = std::filesystem::temp_directory_path() / ("tp_audio_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "match_success.wav").string();
  {
    std::ofstream out(path, std::ios::binary);
    out << encodeWav16(sine(2.5f, 22050, 0.5f, 2), 2, 22050);
  }
  auto clip = AudioClip::load(path);
  EXPECT_EQ(clip->name(), "match_success");
  EXPECT_NEAR(clip->length(), 2.5f, 1e-4);
  EXPECT_EQ(clip->channels(), 2);
  // Only the header is read until the clip is played; then the whole file.
  EXPECT_FALSE(clip->loaded());
  EXPECT_EQ(clip->wavBytes(), encodeWav16(sine(2.5f, 22050, 0.5f, 2), 2, 22050));
  EXPECT_TRUE(clip->loaded());
  // Given back once the mixer has its copy, and read again when asked for.
  clip->releaseBytes();
  EXPECT_FALSE(clip->loaded());
  EXPECT_EQ(clip->wavBytes(), encodeWav16(sine(2.5f, 22050, 0.5f, 2), 2, 22050));
  // A clip made from memory keeps its bytes: they are all there is.
  auto made = AudioClip::fromWav("made", encodeWav16(sine(0.1f, 22050, 0.5f, 1), 1, 22050));
  made->releaseBytes();
  EXPECT_TRUE(made->loaded());
  EXPECT_FALSE(made->wavBytes().empty());
  // A file gone before its first play: no sound, one warning, no crash.
  auto gone = AudioClip::load(path);
  std::filesystem::remove(path);
  Debug::clearCapture();
  EXPECT_TRUE(gone->wavBytes().empty());
  EXPECT_TRUE(Debug::hasLineContaining("cannot read the sound"));

  const std::string bad = (dir / "noise.wav").string();
  { std::ofstream(bad) << "not a sound"; }
  try {
    AudioClip::load(bad);
    ADD_FAILURE() << "a text file loaded as a clip";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find(bad), std::string::npos) << e.what();
  }
  EXPECT_THROW(AudioClip::load((dir / "missing.wav").string()), std::runtime_error);
  std::filesystem::remove_all(dir);
}

// The pages of an Ogg Vorbis stream that the clip reads: the identification
// header on the first page and the granule position of the last.
std::string oggPages(int channels, std::uint32_t rate, std::uint64_t frames, std::string_view kind = "vorbis") {
  // Appends the low bytes of a number, least significant first, as Ogg and Vorbis store them:
  // 44100 in 4 bytes becomes 44 AC 00 00.
  auto le = [](std::string& out, std::uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  auto page = [&](std::uint64_t granule, const std::string& packet) {
    std::string p = "OggS";
    p.push_back(0);  // version
    p.push_back(0);  // header type
    le(p, granule, 8);
    le(p, 1, 4);  // stream serial
    le(p, 0, 4);  // page number
    le(p, 0, 4);  // checksum (not checked)
    p.push_back(1);
    // The page has a single segment, whose length fits one byte. A packet must stay under 255
    // bytes for this to hold; those built below have 30, 40 and 20.
    p.push_back(static_cast<char>(packet.size()));
    return p + packet;
  };
  std::string id = "\x01";
  id += kind;
  le(id, 0, 4);
  id.push_back(static_cast<char>(channels));
  le(id, rate, 4);
  // Pads the header to the 30 bytes of a Vorbis identification packet. Type, name, version,
  // channels and rate take 16, so 14 zeros follow; "Speex " also has six letters, which keeps the
  // layout the same.
  id += std::string(30 - id.size(), '\0');
  // The middle page carries half the frame count, so a reader that stops before the last page
  // reports half the length.
  return page(0, id) + page(frames / 2, std::string(40, 'x')) + page(frames, std::string(20, 'y'));
}

TEST(AudioClip, OggVorbisFileGivesItsFormatAndLengthFromItsPages) {
  auto clip = AudioClip::fromOggVorbis("theme", oggPages(2, 44100, 44100 * 3));
  EXPECT_EQ(clip->channels(), 2);
  EXPECT_EQ(clip->frequency(), 44100);
  EXPECT_NEAR(clip->length(), 3.0f, 1e-4);
  EXPECT_EQ(clip->wavBytes().substr(0, 4), "OggS");

  const std::string notVorbis = oggPages(2, 44100, 100, "Speex ");
  // Forty bytes hold the 28-byte page header and 12 bytes of the packet, so the data ends after
  // the channel count and before the sample rate.
  const std::string cut = oggPages(1, 22050, 100).substr(0, 40);
  for (const std::string& bad : {notVorbis, cut, std::string("OggS")}) {
    EXPECT_THROW(AudioClip::fromOggVorbis("bad", bad), std::runtime_error) << bad.size() << " bytes";
  }

  // load() tells the formats apart by their first bytes, whatever the file is called.
  const auto dir = std::filesystem::temp_directory_path() / ("tp_audio_ogg_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "stage_theme.ogg").string();
  { std::ofstream(path, std::ios::binary) << oggPages(1, 22050, 22050); }
  auto loaded = AudioClip::load(path);
  EXPECT_EQ(loaded->name(), "stage_theme");
  EXPECT_NEAR(loaded->length(), 1.0f, 1e-4);
  std::filesystem::remove_all(dir);
}

// [SECTION] the mixer on SDL's dummy driver

class AudioDevice : public ::testing::Test {
 protected:
  // Settings go in before open, which uses them. If the dummy driver does not open, the assertion
  // ends the test here instead of letting it fail later on missing samples.
  void SetUp() override {
    audio = &rt.system<Audio>();
    AudioSettings s;
    s.driver = "dummy";
    s.chunkSize = 512;
    audio->configure(s);
    ASSERT_EQ(audio->open(), AudioMode::Device);
  }
  Runtime rt;
  Audio* audio = nullptr;
};

TEST_F(AudioDevice, PlayedClipIsInTheMixAtItsVolumeAndThenStops) {
  AudioSource* source = makeSource(tone(0.25f, 0.8f));

  audio->startCapture();
  std::this_thread::sleep_for(std::chrono::milliseconds(80));
  const auto before = audio->takeCapture();
  ASSERT_FALSE(before.empty()) << "the dummy driver mixes in real time";
  EXPECT_EQ(peak(before), 0) << "nothing plays yet";

  const auto loud = playAndCapture(rt, *audio, source, 3.0);
  EXPECT_FALSE(source->isPlaying()) << "a finished source stops";
  // A lone tone under the ceiling sounds at the mix gain's share, untouched by the limiter.
  EXPECT_NEAR(peak(loud), 0.8f * AudioSettings{}.mixGain * 32767, 40);

  source->volume = 0.25f;
  const auto quiet = playAndCapture(rt, *audio, source, 3.0);
  EXPECT_NEAR(static_cast<double>(peak(quiet)) / peak(loud), 0.25, 0.03);
  EXPECT_EQ(audio->playingCount(), 0);
}

TEST_F(AudioDevice, DuckLevelScalesEverySourceFromTheNextFrame) {
  AudioSource* music = makeSource(tone(1.0f, 0.8f), "Music");
  music->loop = true;
  auto captureFor = [&](int ms) {
    audio->startCapture();
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      rt.frame(0.02f);
    }
    auto out = audio->takeCapture();
    audio->stopCapture();
    return out;
  };
  music->play();
  const int full = peak(captureFor(150));
  ASSERT_GT(full, static_cast<int>(0.75f * AudioSettings{}.mixGain * 32767));

  audio->setDuckLevel(0.25f);
  rt.frame(0.02f);
  std::this_thread::sleep_for(std::chrono::milliseconds(60));  // what was mixed before the change
  EXPECT_NEAR(static_cast<double>(peak(captureFor(150))) / full, 0.25, 0.03);

  audio->setDuckLevel(1.0f);
  rt.frame(0.02f);
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  EXPECT_NEAR(static_cast<double>(peak(captureFor(150))) / full, 1.0, 0.03);
  music->stop();
}

TEST_F(AudioDevice, ChannelsGrowForAnyNumberOfSources) {
  // Five seconds is long enough that no source ends while forty are being started and counted, and
  // at 0.01 each their sum stays within 0.4 of full scale.
  auto clip = tone(5.0f, 0.01f);
  std::vector<AudioSource*> sources;
  for (int i = 0; i < 40; ++i) {
    // gcc 12 falsely sees an overlapping copy in `literal + std::string&&` once it is inlined (-Wrestrict).
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ == 12
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
    sources.push_back(makeSource(clip, "S" + std::to_string(i)));
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ == 12
#pragma GCC diagnostic pop
#endif
    sources.back()->play();
  }
  for (AudioSource* s : sources) EXPECT_TRUE(s->isPlaying());
  EXPECT_GE(audio->channelCount(), 40);
  EXPECT_EQ(audio->playingCount(), 40);

  // Removes the 20 even-numbered sources; stopping number 1 takes one more, which leaves 40 - 21 =
  // 19.
  for (int i = 0; i < 40; i += 2) Destroy(sources[static_cast<size_t>(i)]->gameObject());
  sources[1]->stop();
  rt.frame(0.02f);
  EXPECT_EQ(audio->playingCount(), 19) << "destroyed and stopped sources free their channels";
  EXPECT_TRUE(sources[3]->isPlaying());
}

TEST_F(AudioDevice, ClipsOutliveTheirSourcesAndSourcesTheirClips) {
  AudioSource* source = makeSource(tone(0.5f));
  source->play();
  // Drops the last references held here and by the source while the sound is playing, so the
  // channel must own what it plays.
  source->clip.reset();  // the channel keeps the decoded sound
  rt.frame(0.02f);
  EXPECT_TRUE(source->isPlaying());
  source->stop();
  rt.frame(0.02f);
  EXPECT_FALSE(source->isPlaying());
  source->play();  // no clip: a warning, nothing plays
  EXPECT_FALSE(source->isPlaying());
}

// A long clip in the output's format streams from its file: it plays, loops
// round and ends like any other, and is never held whole in memory.
TEST(AudioStream, ALongClipPlaysFromItsFileLoopsAndEnds) {
  Runtime rt;
  Audio& audio = rt.system<Audio>();
  AudioSettings s;
  s.driver = "dummy";
  s.chunkSize = 512;
  s.streamFromSeconds = 0.2f;  // so a short file streams
  audio.configure(s);
  ASSERT_EQ(audio.open(), AudioMode::Device);
  const auto dir = std::filesystem::temp_directory_path() / ("tp_audio_stream_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "theme.wav").string();
  // 0.3 s: a quiet first half and a loud second half, so the capture shows the repeats.
  std::vector<float> samples;
  for (int i = 0; i < 13230; ++i) {
    const float v = (i < 6615 ? 0.1f : 0.8f) * std::sin(2.0f * 3.14159265f * 440.0f * static_cast<float>(i) / 44100);
    samples.push_back(v);
    samples.push_back(v);
  }
  { std::ofstream(path, std::ios::binary) << encodeWav16(samples, 2, 44100); }
  auto clip = AudioClip::load(path);
  AudioSource* theme = makeSource(clip, "Theme");
  theme->loop = true;

  audio.startCapture();
  theme->play();
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(1000);
  while (std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    rt.frame(0.02f);
  }
  const auto looped = audio.takeCapture();
  EXPECT_TRUE(theme->isPlaying());
  EXPECT_FALSE(clip->loaded()) << "streamed, never read whole";
  // Count the loud stretches: a loop of 0.3 s gives one each time round.
  int stretches = 0;
  bool loud = false;
  int quietRun = 0;
  for (size_t i = 0; i < looped.size(); i += 2) {
    const bool now = std::abs(looped[i]) > 0.5f * 0.8f * s.mixGain * 32767;
    if (now && !loud) ++stretches;
    quietRun = now ? 0 : quietRun + 1;
    if (now) loud = true;
    if (quietRun > 1000) loud = false;  // well past a zero crossing: the quiet half
  }
  EXPECT_GE(stretches, 2) << "it came round again";
  EXPECT_NEAR(peak(looped), 0.8f * s.mixGain * 32767, 60);

  theme->loop = false;
  theme->play();  // from the start, once
  for (int i = 0; i < 40 && theme->isPlaying(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    rt.frame(0.02f);
  }
  EXPECT_FALSE(theme->isPlaying()) << "a stream that does not loop ends";
  EXPECT_EQ(audio.playingCount(), 0);
  audio.stopCapture();
  std::filesystem::remove_all(dir);
}

// [SECTION] silent mode

TEST(AudioSilent, MissingDeviceIsOneLogLineAndSourcesKeepTheClipsTime) {
  Debug::clearCapture();
  Runtime rt;
  Audio& audio = rt.system<Audio>();
  AudioSettings s;
  s.driver = "no-such-driver";
  audio.configure(s);

  AudioSource* once = makeSource(tone(0.5f));
  AudioSource* looped = makeSource(tone(0.1f));
  looped->loop = true;
  // Nothing calls open here. Playing is enough to bring Audio to its silent mode, and the second
  // play must not log the missing device again.
  once->play();
  looped->play();
  EXPECT_EQ(audio.mode(), AudioMode::Silent);
  int lines = 0;
  for (const std::string& l : Debug::capturedTexts()) lines += l.find("no sound device") != std::string::npos;
  EXPECT_EQ(lines, 1);

  Time::setTimeScale(0.0f);  // sound runs on real time, also while the game is paused
  // Twenty steps of 0.02 s make 0.4 s and six more make 0.52 s. By then the looping 0.1 s clip has
  // passed its end five times and must still count as playing.
  for (int i = 0; i < 20; ++i) rt.frame(0.02f);
  EXPECT_TRUE(once->isPlaying()) << "0.4 s into a 0.5 s clip";
  for (int i = 0; i < 6; ++i) rt.frame(0.02f);
  EXPECT_FALSE(once->isPlaying()) << "0.52 s: the clip has ended";
  EXPECT_TRUE(looped->isPlaying());
  looped->stop();
  EXPECT_FALSE(looped->isPlaying());
}

TEST(AudioSilent, SourcesStopWithTheirObjectAndPlayOnAwakeInScenes) {
  Runtime rt;
  AudioSettings s;
  s.silent = true;
  rt.system<Audio>().configure(s);
  auto clip = tone(1.0f);
  // The builder keeps its own shared pointer to the clip, so the clip stays valid whenever the
  // scene is loaded.
  rt.scenes().add("Music", 0, [clip](Runtime&) {
    auto* src = GameObject::create("Music")->addComponent<AudioSource>();
    src->clip = clip;
    src->playOnAwake = true;
  });
  ASSERT_TRUE(rt.loadSceneNow("Music"));
  auto* src = FindObjectOfType<AudioSource>();
  ASSERT_NE(src, nullptr);
  EXPECT_TRUE(src->isPlaying());
  src->gameObject()->setActive(false);
  EXPECT_FALSE(src->isPlaying()) << "hiding the object stops it";
  src->gameObject()->setActive(true);
  EXPECT_TRUE(src->isPlaying()) << "shown again, it plays on awake again";
}

}  // namespace
}  // namespace tp
