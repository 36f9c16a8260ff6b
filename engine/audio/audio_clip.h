#pragma once
// AudioClip: a sound held in memory as WAV data, with its name and length.
// A clip is shared by every source that plays it; it never changes once made.

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tp {

class AudioClip {
 public:
  // Reads a WAV file, or an Ogg Vorbis one (told apart by their first bytes;
  // the browser's music). The clip's name is the file name without its folder
  // and extension. Throws std::runtime_error naming the file and the reason. A
  // plain PCM file has only its header read here; its sound is read the first
  // time it is played (wavBytes), so clips a run never plays cost no memory
  // and a scene loads faster.
  static std::shared_ptr<AudioClip> load(const std::string& path);
  // A clip from the bytes of a WAV file. Throws std::runtime_error when they are not one.
  static std::shared_ptr<AudioClip> fromWav(std::string name, std::string wavBytes);
  // A clip from the bytes of an Ogg Vorbis file; the format and length come
  // from its headers and its last page. Throws std::runtime_error when they are not one.
  static std::shared_ptr<AudioClip> fromOggVorbis(std::string name, std::string oggBytes);
  // A clip from samples in [-1, 1] (interleaved when channels is 2), kept as 16-bit PCM.
  // Throws std::invalid_argument for a channel count other than 1 or 2 or a rate <= 0.
  static std::shared_ptr<AudioClip> fromSamples(std::string name, const std::vector<float>& samples, int channels,
                                                int sampleRate);

  const std::string& name() const { return name_; }
  // Seconds of sound.
  float length() const { return length_; }
  int frequency() const { return frequency_; }
  int channels() const { return channels_; }
  long frames() const { return frames_; }
  // The whole file (WAV, or Ogg Vorbis); the mixer decodes it into its own format. Empty (and
  // logged once) when a file read on demand can no longer be read.
  const std::string& wavBytes() const;
  // Whether the sound is in memory (false for a file not played yet).
  bool loaded() const { return path_.empty(); }
  // Once the mixer holds its own decoded copy: a clip read from a file gives
  // its bytes back, to be read again if they are ever asked for. A clip made
  // from memory keeps them, since they are all there is.
  void releaseBytes() const;

  // Where the samples of a clip loaded from a plain PCM WAV file lie, so the
  // mixer can read them as they play instead of holding them all (long music).
  struct PcmFile {
    std::string path;
    long dataOffset = 0;  // bytes from the file's start to the first sample
    int bitsPerSample = 0;
  };
  // Empty for a clip made from memory or from any other kind of file.
  const std::optional<PcmFile>& pcmFile() const { return pcm_; }

  struct Passkey {
   private:
    Passkey() = default;
    friend class AudioClip;
  };
  AudioClip(Passkey, std::string name, std::string wav, int frequency, int channels, long frames);

 private:
  std::string name_;
  mutable std::string wav_;
  mutable std::string path_;  // the file still to read, empty once read
  std::string file_;          // the file the sound comes from, empty for a clip made from memory
  int frequency_ = 0;
  int channels_ = 0;
  long frames_ = 0;
  float length_ = 0.0f;
  std::optional<PcmFile> pcm_;
};

// 16-bit PCM WAV bytes of the samples (clamped to [-1, 1], rounded to nearest).
std::string encodeWav16(const std::vector<float>& samples, int channels, int sampleRate);

}  // namespace tp
