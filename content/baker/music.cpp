// Background music: a relaxed theme for the main scene and a bouncy one for the stages.
// Each song is a whole number of bars rendered into a wrapping mix, so every note's tail
// and the reverb's tail ring on into the first bar: the loop joins without a seam. Each
// has two sections of sixteen bars, A then B with its own chords, tune and patterns, so
// a theme lasts over a minute before it comes round again.

#include "content/asset_catalog.h"
#include "content/baker/bake.h"
#include "content/baker/synth.h"

#include <array>
#include <cmath>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace tp::baker {

namespace {

using namespace synth;

// Music sits under the effects, which play at the same volume.
constexpr float kMusicPeak = 0.6f;

struct Chord {
  int bass;                  // midi note of the bass root
  std::array<int, 4> notes;  // voicing, low to high
};

struct Note {
  int bar;
  double beat;
  double beats;
  int midi;
};

struct Song {
  double bpm = 120;
  std::vector<Chord> chords;        // one per bar; the song is this many bars long
  std::vector<const char*> melody;  // one bar per entry, as "E5:.5 G5:.5 C6:1 r:1 ..."
};

// Reads a bar of melody: notes as name, optional sharp or flat, octave, ':' and length in
// beats ("F#4:1.5"); "r" is a rest. Middle C is C4.
std::vector<Note> parseBar(int bar, const char* text) {
  std::vector<Note> notes;
  std::istringstream in(text);
  std::string token;
  double beat = 0;
  while (in >> token) {
    const std::size_t colon = token.find(':');
    if (colon == std::string::npos)
      throw std::runtime_error("melody token without length: " + token);
    const double beats = std::stod(token.substr(colon + 1));
    const std::string pitch = token.substr(0, colon);
    if (pitch != "r") {
      constexpr std::array<int, 7> kSteps = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
      if (pitch[0] < 'A' || pitch[0] > 'G') throw std::runtime_error("bad note " + token);
      int semitone = kSteps[static_cast<std::size_t>(pitch[0] - 'A')];
      std::size_t at = 1;
      if (pitch[at] == '#' || pitch[at] == 'b') {
        semitone += pitch[at] == '#' ? 1 : -1;
        ++at;
      }
      const int octave = std::stoi(pitch.substr(at));
      notes.push_back({bar, beat, beats, (octave + 1) * 12 + semitone});
    }
    beat += beats;
  }
  if (beat > 4.0)
    throw std::runtime_error("melody bar " + std::to_string(bar) + " is over four beats");
  return notes;
}

std::vector<Note> melodyOf(const Song& song) {
  std::vector<Note> notes;
  for (std::size_t bar = 0; bar < song.melody.size(); ++bar) {
    const std::vector<Note> barNotes = parseBar(static_cast<int>(bar), song.melody[bar]);
    notes.insert(notes.end(), barNotes.begin(), barNotes.end());
  }
  return notes;
}

class Arranger {
 public:
  Arranger(const Song& song, std::uint64_t seed)
      : song_(song),
        beat_(60.0 / song.bpm),
        rng_(seed),
        mix_(framesOf(song.chords.size() * 4 * (60.0 / song.bpm)), 2, true) {}

  double at(int bar, double beat) const { return (bar * 4 + beat) * beat_; }
  double beats(double n) const { return n * beat_; }
  int bars() const { return static_cast<int>(song_.chords.size()); }
  const Chord& chord(int bar) const { return song_.chords[static_cast<std::size_t>(bar)]; }
  Rng& rng() { return rng_; }
  // A small random velocity change, so repeated notes do not sound stamped.
  double human(double velocity) { return velocity * (0.92 + 0.16 * rng_.uniform()); }

  void play(double seconds, const Mono& sound, float gain, float pan) {
    mix_.addAt(seconds, sound, gain, pan);
  }

  AudioClip finish(double wet, double room) {
    mix_.reverb(wet, room, 0.45);
    AudioClip clip = mix_.toClip();
    normalise(clip, kMusicPeak);
    return clip;
  }

 private:
  const Song& song_;
  double beat_;
  Rng rng_;
  Mix mix_;
};

// [SECTION] Main theme: F major, 100 BPM, 32 bars (A, then B around D minor)

Song mainTheme() {
  Song s;
  s.bpm = 100;
  s.chords = {
      {41, {53, 57, 60, 64}}, {45, {55, 60, 64, 67}}, {46, {53, 57, 58, 62}},
      {48, {55, 58, 60, 64}}, {38, {53, 57, 60, 62}}, {45, {55, 60, 64, 67}},
      {43, {53, 58, 62, 67}}, {48, {55, 58, 60, 64}}, {46, {53, 57, 58, 62}},
      {48, {55, 60, 64, 67}}, {45, {55, 60, 64, 67}}, {38, {53, 57, 60, 62}},
      {43, {53, 58, 62, 67}}, {48, {55, 60, 64, 67}}, {41, {53, 57, 60, 64}},
      {48, {53, 55, 58, 60}},
  };
  s.melody = {
      "A5:1.5 C6:.5 A5:1 G5:1", "E5:2 G5:1 C6:1",         "D6:1.5 C6:.5 A5:1 F5:1",
      "G5:3 r:.5 E5:.5",        "F5:1 A5:1 C6:1.5 D6:.5", "C6:1 A5:1 E5:2",
      "D5:1 F5:1 Bb5:1 A5:1",   "G5:2 E5:1 C5:1",         "F5:.5 A5:.5 D6:2 C6:1",
      "C6:1 G5:1 E5:2",         "A5:1.5 G5:.5 E5:1 C5:1", "D5:1 F5:1 A5:2",
      "Bb5:1 A5:1 G5:1 F5:1",   "E5:1 G5:1 C6:2",         "A5:3 G5:1",
      "F5:2 E5:1 G5:1",
  };
  // B: the relative minor, a little higher and longer-breathed; its last bar leads home.
  const Chord dm = {38, {53, 57, 62, 65}}, bb = {46, {53, 58, 62, 65}}, f = {41, {53, 57, 60, 65}},
              c = {48, {55, 60, 64, 67}}, gm = {43, {55, 58, 62, 67}}, am = {45, {57, 60, 64, 69}},
              c7 = {48, {52, 55, 58, 60}};
  for (const Chord& chord : {dm, bb, f, c, dm, bb, gm, c, bb, c, am, dm, gm, c, f, c7})
    s.chords.push_back(chord);
  for (const char* bar :
       {"F5:1.5 A5:.5 D6:2", "D6:1 C6:1 Bb5:1 F5:1", "A5:1.5 G5:.5 F5:1 C6:1", "G5:3 r:1",
        "A5:1 D6:1 F6:1.5 E6:.5", "D6:2 Bb5:1 D6:1", "D6:1 Bb5:1 G5:1 Bb5:1", "C6:2 E5:1 G5:1",
        "F5:1 Bb5:1 D6:1 F6:1", "E6:1.5 D6:.5 C6:2", "C6:1 A5:1 E5:1 A5:1", "F5:2 A5:1 D6:1",
        "Bb5:1 D6:1 G5:1 Bb5:1", "C6:1.5 Bb5:.5 G5:1 E5:1", "F5:1 A5:1 C6:2",
        "Bb5:1 G5:1 E5:1 C5:1"}) {
    s.melody.push_back(bar);
  }
  return s;
}

AudioClip renderMainTheme() {
  const Song song = mainTheme();
  Arranger a(song, 2024);
  for (int bar = 0; bar < a.bars(); ++bar) {
    const Chord& c = a.chord(bar);
    // Electric piano: a long chord on the one and a push on the "and" of three.
    for (int n : c.notes) {
      a.play(a.at(bar, 0), electricPiano(midiToHz(n), a.beats(1.6), a.human(0.5)), 0.16f, -0.25f);
      a.play(a.at(bar, 2.5), electricPiano(midiToHz(n), a.beats(1.2), a.human(0.4)), 0.13f, -0.25f);
    }
    const bool sectionB = bar >= 16;
    // Harp-like plucks walking up and down the chord; in B they leap and fall back.
    constexpr std::array<int, 8> kWalk = {0, 1, 2, 3, 4, 3, 2, 1};
    constexpr std::array<int, 8> kLeap = {0, 2, 4, 2, 3, 1, 2, 0};
    for (int i = 0; i < 8; ++i) {
      const int idx = (sectionB ? kLeap : kWalk)[static_cast<std::size_t>(i)];
      const int midi = (idx < 4 ? c.notes[static_cast<std::size_t>(idx)] : c.notes[0] + 12) + 12;
      a.play(a.at(bar, i * 0.5), pluck(midiToHz(midi), a.beats(0.45), a.human(0.3), a.rng()), 0.2f,
             0.4f);
    }
    // Bass.
    const int r = c.bass;
    a.play(a.at(bar, 0), bass(midiToHz(r), a.beats(1.4), a.human(0.8)), 0.5f, 0);
    a.play(a.at(bar, 1.5), bass(midiToHz(r + 12), a.beats(0.4), a.human(0.55)), 0.45f, 0);
    a.play(a.at(bar, 2), bass(midiToHz(r + 7), a.beats(0.9), a.human(0.7)), 0.45f, 0);
    a.play(a.at(bar, 3), bass(midiToHz(r), a.beats(0.8), a.human(0.65)), 0.45f, 0);
    // Soft drums.
    a.play(a.at(bar, 0), kick(a.human(0.7)), 0.42f, 0);
    a.play(a.at(bar, 2.5), kick(a.human(0.55)), 0.36f, 0);
    a.play(a.at(bar, 1), clap(a.human(0.5), a.rng()), 0.18f, 0.1f);
    a.play(a.at(bar, 3), clap(a.human(0.5), a.rng()), 0.18f, 0.1f);
    for (int i = 0; i < 8; ++i) {
      a.play(a.at(bar, i * 0.5), shaker(a.human(i % 2 ? 0.6 : 0.35), a.rng()), 0.16f, -0.35f);
    }
    if (bar % 8 == 7) {
      for (int i = 0; i < 4; ++i) {
        a.play(a.at(bar, 3 + i * 0.25), snare(0.3 + 0.1 * i, a.rng()), 0.12f, 0.15f);
      }
    }
    // B adds a soft pad under the chord, so the section change is heard.
    if (sectionB) {
      for (int n : c.notes) {
        a.play(a.at(bar, 0), pad(midiToHz(n), a.beats(3.8), 0.3, 1100, a.rng()), 0.06f,
               (n % 2) ? 0.3f : -0.3f);
      }
    }
  }
  for (const Note& n : melodyOf(song)) {
    a.play(a.at(n.bar, n.beat), softLead(midiToHz(n.midi), a.beats(n.beats) * 0.92, a.human(0.6)),
           0.3f, 0.1f);
    a.play(a.at(n.bar, n.beat), bell(midiToHz(n.midi + 12), a.human(0.4), 1.2, 0.4), 0.1f, -0.2f);
  }
  return a.finish(0.3, 0.75);
}

// [SECTION] Stage theme: C major, 120 BPM, 32 bars (A, then B from the subdominant)

Song stageTheme() {
  Song s;
  s.bpm = 120;
  const Chord c = {48, {55, 60, 64, 67}}, g = {43, {55, 59, 62, 67}}, am = {45, {57, 60, 64, 69}},
              f = {41, {53, 57, 60, 65}}, g7 = {43, {53, 59, 62, 67}};
  s.chords = {c, g, am, f, c, g, f, g, am, f, c, g, am, f, g, g7};
  s.melody = {
      "E5:.5 G5:.5 C6:1 B5:.5 G5:.5 E5:1",
      "D5:.5 G5:.5 B5:1 A5:.5 G5:.5 D5:1",
      "C5:.5 E5:.5 A5:1 G5:.5 E5:.5 C5:.5 D5:.5",
      "E5:1.5 D5:.5 C5:2",
      "E5:.5 G5:.5 C6:1 B5:.5 G5:.5 E5:1",
      "D5:.5 G5:.5 B5:1 A5:.5 G5:.5 D5:1",
      "A5:1 G5:.5 F5:.5 E5:1 C5:1",
      "D5:.5 E5:.5 F5:.5 G5:.5 B5:1 D6:1",
      "C6:2 B5:1 A5:1",
      "A5:2 G5:1 F5:1",
      "G5:1.5 E5:.5 G5:1 C6:1",
      "B5:3 r:.5 D6:.5",
      "C6:1 E6:1 D6:1 C6:1",
      "A5:1 C6:1 A5:2",
      "B5:1 A5:.5 G5:.5 D5:1 G5:1",
      "r:2 D5:.5 E5:.5 F5:.5 G5:.5",
  };
  // B: starts on the subdominant and climbs; its last bar leads back into A.
  const Chord em = {40, {55, 59, 64, 67}}, dm = {38, {53, 57, 62, 65}};
  for (const Chord& chord : {f, g, em, am, dm, g, c, c, f, g, em, am, dm, em, f, g7})
    s.chords.push_back(chord);
  for (const char* bar :
       {"A5:1 C6:1 A5:.5 G5:.5 F5:1", "G5:1 B5:1 D6:1.5 r:.5", "E5:.5 G5:.5 B5:1 G5:1 E5:1",
        "A5:2 C6:1 B5:1", "F5:1 A5:1 D6:1 C6:1", "B5:1.5 A5:.5 G5:2",
        "E5:.5 G5:.5 C6:.5 E6:.5 D6:1 C6:1", "C6:3 r:1", "C6:.5 A5:.5 F5:1 A5:.5 C6:.5 F6:1",
        "D6:1 B5:1 G5:1 D6:1", "E6:1.5 D6:.5 B5:1 G5:1", "A5:1 C6:1 E6:2",
        "D6:1 C6:.5 A5:.5 F5:1 A5:1", "G5:1 B5:1 E6:1 D6:1", "C6:1 A5:1 F5:.5 G5:.5 A5:1",
        "B5:1 D6:1 G5:.5 A5:.5 B5:.5 D6:.5"}) {
    s.melody.push_back(bar);
  }
  return s;
}

AudioClip renderStageTheme() {
  const Song song = stageTheme();
  Arranger a(song, 4048);
  for (int bar = 0; bar < a.bars(); ++bar) {
    const Chord& c = a.chord(bar);
    // Warm pad under everything.
    for (int n : c.notes) {
      a.play(a.at(bar, 0), pad(midiToHz(n), a.beats(3.8), 0.35, 1300, a.rng()), 0.08f,
             (n % 2) ? 0.35f : -0.35f);
    }
    const bool sectionB = bar >= 16;
    // Marimba sixteenths over the chord; B runs them up and down the chord instead.
    constexpr std::array<int, 8> kPattern = {0, 2, 1, 3, 2, 4, 3, 1};
    constexpr std::array<int, 8> kRun = {0, 1, 2, 3, 4, 3, 2, 1};
    for (int i = 0; i < 16; ++i) {
      const int idx = (sectionB ? kRun : kPattern)[static_cast<std::size_t>(i % 8)];
      const int midi = (idx < 4 ? c.notes[static_cast<std::size_t>(idx)] : c.notes[0] + 12) + 12;
      const double vel = a.human(i % 4 == 0 ? 0.55 : 0.35);
      a.play(a.at(bar, i * 0.25), marimba(midiToHz(midi), vel), 0.2f, (i % 2) ? 0.45f : 0.25f);
    }
    // Bouncing bass eighths; B walks them through the fifth.
    constexpr std::array<int, 8> kBass = {0, 0, 12, 0, 7, 0, 12, 7};
    constexpr std::array<int, 8> kWalkingBass = {0, 7, 12, 7, 0, 7, 10, 12};
    for (int i = 0; i < 8; ++i) {
      const int step = (sectionB ? kWalkingBass : kBass)[static_cast<std::size_t>(i)];
      a.play(a.at(bar, i * 0.5),
             bass(midiToHz(c.bass + step), a.beats(0.38), a.human(i % 2 ? 0.6 : 0.8)), 0.45f, 0);
    }
    // Drums: kick on one and three with a skip, snare and clap on two and four, hats between.
    for (double b : {0.0, 1.5, 2.0}) a.play(a.at(bar, b), kick(a.human(0.85)), 0.5f, 0);
    for (double b : {1.0, 3.0}) {
      a.play(a.at(bar, b), snare(a.human(0.6), a.rng()), 0.2f, 0.05f);
      a.play(a.at(bar, b), clap(a.human(0.5), a.rng()), 0.14f, -0.05f);
    }
    for (int i = 0; i < 8; ++i) {
      const bool open = i == 7;
      a.play(a.at(bar, i * 0.5 + 0.0), hat(a.human(i % 2 ? 0.7 : 0.4), open, a.rng()), 0.12f, 0.3f);
    }
    for (int i = 0; i < 16; ++i) {
      a.play(a.at(bar, i * 0.25), shaker(a.human(0.35), a.rng()), 0.08f, -0.4f);
    }
    // B claps on every offbeat of its second half.
    if (sectionB && bar % 4 >= 2) {
      for (double b : {0.5, 1.5, 2.5, 3.5})
        a.play(a.at(bar, b), clap(a.human(0.35), a.rng()), 0.08f, 0.2f);
    }
    if (bar % 8 == 7) {
      for (int i = 0; i < 4; ++i) {
        a.play(a.at(bar, 3 + i * 0.25), snare(0.35 + 0.12 * i, a.rng()), 0.16f, 0.1f);
      }
    }
  }
  for (const Note& n : melodyOf(song)) {
    a.play(a.at(n.bar, n.beat), bell(midiToHz(n.midi), a.human(0.75), 0.9, 0.6), 0.2f, -0.1f);
    a.play(a.at(n.bar, n.beat), softLead(midiToHz(n.midi), a.beats(n.beats) * 0.9, a.human(0.55)),
           0.2f, 0.1f);
  }
  return a.finish(0.22, 0.65);
}

Json entryFor(AssetWriter& out, const char* name, const Song& song, const AudioClip& clip,
              std::string_view path) {
  Json entry;
  entry["name"] = name;
  entry.update(out.writeWav(clip, std::string(path)));
  entry["bpm"] = song.bpm;
  entry["bars"] = song.chords.size();
  entry["loop"] = true;
  return entry;
}

}  // namespace

Json bakeMusic(AssetWriter& out) {
  Json list = Json::array();
  list.push_back(
      entryFor(out, "main", mainTheme(), renderMainTheme(), tp::content::kMainMusicPath));
  list.push_back(
      entryFor(out, "stage", stageTheme(), renderStageTheme(), tp::content::kStageMusicPath));
  return list;
}

}  // namespace tp::baker
