/*
 * Builds clips from WAV files, Ogg Vorbis data or raw float samples, working out rate, channel
 * count and frame count before any playback. The loader first tries to read a plain PCM header; if
 * that fails it reads the whole file and picks the Ogg or WAV parser by the first four bytes. Each
 * route ends in the same constructor, which derives the length in seconds. Clips taken from a PCM
 * header start without bytes: a pending path marks them, the first request for bytes reads the
 * file and clears the path, and releasing the bytes sets it again.
 */
#include "engine/audio/audio_clip.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string_view>

#include "engine/runtime/files.h"
#include "engine/runtime/log.h"

namespace tp {

namespace {

// Appends the low `bytes` bytes of the value, lowest first: 44100 (0xAC44) in 4 bytes becomes 44
// AC 00 00.
void putLe(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFFu));
}

// Goes from the highest byte down, shifting each one in, so the byte at `at` ends up lowest.
// Nothing is bounds-checked here: the caller must already know that `at + bytes` lies within `in`.
std::uint64_t getLe(std::string_view in, size_t at, int bytes) {
  std::uint64_t value = 0;
  for (int i = bytes - 1; i >= 0; --i)
    value = (value << 8) | static_cast<unsigned char>(in[at + static_cast<size_t>(i)]);
  return value;
}

constexpr std::string_view kOggCapture = "OggS";

std::string stemOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const size_t dot = name.find_last_of('.');
  // Only the last extension goes, so "a.b.wav" gives "a.b"; a name whose sole dot comes first,
  // such as ".wav", is kept whole.
  if (dot != std::string::npos && dot > 0) name.erase(dot);
  return name;
}

// The same decoding for a raw buffer; the 32-bit result holds at most 4 bytes.
std::uint32_t getLe(const char* p, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(p[i]);
  return v;
}

// The format of a plain PCM WAV file from its header alone: 8 or 16-bit
// integer samples, a data chunk that fits in the file. False for anything
// else, which is then read and checked whole.
struct WavHeader {
  int frequency = 0;
  int channels = 0;
  long frames = 0;
  long dataOffset = 0;
  int bitsPerSample = 0;
};
// Walks the chunks in file order and stops at the first data chunk, without reading any samples.
// `out` may be partly filled when this returns false, so its fields count only after true.
bool readPcmHeader(const std::string& path, WavHeader& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  in.seekg(0, std::ios::end);
  const std::streamoff fileSize = in.tellg();
  in.seekg(0);
  char riff[12];
  if (!in.read(riff, 12) || std::string(riff, 4) != "RIFF" || std::string(riff + 8, 4) != "WAVE") return false;
  bool haveFormat = false;
  int bytesPerFrame = 0;
  // The cap bounds the work on a file with a long run of other chunks; such a file takes the
  // whole-file route instead.
  for (int chunks = 0; chunks < 64; ++chunks) {
    char head[8];
    if (!in.read(head, 8)) return false;
    const std::string id(head, 4);
    const std::uint32_t size = getLe(head + 4, 4);
    const std::streamoff at = in.tellg();
    if (id == "fmt ") {
      char fmt[16];
      if (size < 16 || !in.read(fmt, 16)) return false;
      const std::uint32_t tag = getLe(fmt, 2);
      out.channels = static_cast<int>(getLe(fmt + 2, 2));
      out.frequency = static_cast<int>(getLe(fmt + 4, 4));
      const std::uint32_t bits = getLe(fmt + 14, 2);
      if (tag != 1 || (bits != 8 && bits != 16) || out.channels < 1 || out.channels > 8 || out.frequency <= 0) {
        return false;
      }
      bytesPerFrame = static_cast<int>(bits / 8) * out.channels;
      out.bitsPerSample = static_cast<int>(bits);
      haveFormat = true;
    } else if (id == "data") {
      // The format must come first: until it is known `bytesPerFrame` is 0, and the division below
      // would be by zero.
      if (!haveFormat || at + static_cast<std::streamoff>(size) > fileSize) return false;
      out.frames = static_cast<long>(size / static_cast<std::uint32_t>(bytesPerFrame));
      out.dataOffset = static_cast<long>(at);
      return true;
    }
    // Chunks are padded to an even size, so one of 5 bytes is stepped over as 6. Seeking from `at`
    // also skips whatever a format chunk holds beyond the 16 bytes read.
    in.seekg(at + static_cast<std::streamoff>(size + (size & 1u)));
  }
  return false;
}

}  // namespace

std::string encodeWav16(const std::vector<float>& samples, int channels, int sampleRate) {
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::string out;
  out.reserve(44 + dataBytes);
  out += "RIFF";
  // The RIFF size leaves out its own 8 leading bytes: 44 header bytes less 8 is 36, plus the
  // samples.
  putLe(out, 36 + dataBytes, 4);
  out += "WAVEfmt ";
  putLe(out, 16, 4);
  putLe(out, 1, 2);  // PCM
  putLe(out, static_cast<std::uint32_t>(channels), 2);
  putLe(out, static_cast<std::uint32_t>(sampleRate), 4);
  // Bytes per second, then bytes per frame: 44100 Hz stereo gives 176400 and 4.
  putLe(out, static_cast<std::uint32_t>(sampleRate * channels * 2), 4);
  putLe(out, static_cast<std::uint32_t>(channels * 2), 2);
  putLe(out, 16, 2);
  out += "data";
  putLe(out, dataBytes, 4);
  for (float s : samples) {
    const float c = std::clamp(s, -1.0f, 1.0f);
    // Scaling by 32767 keeps both ends in the 16-bit range: 1 gives 32767, -1 gives -32767, and
    // 0.5 (16383.5) rounds to 16384.
    const auto v = static_cast<std::int16_t>(std::lround(c * 32767.0f));
    putLe(out, static_cast<std::uint16_t>(v), 2);
  }
  return out;
}

// The length is divided in double, so large frame counts keep their precision until the final
// float; a frequency of 0 or less gives length 0 instead of a division by zero.
AudioClip::AudioClip(Passkey, std::string name, std::string wav, int frequency, int channels, long frames)
    : name_(std::move(name)),
      wav_(std::move(wav)),
      frequency_(frequency),
      channels_(channels),
      frames_(frames),
      length_(frequency > 0 ? static_cast<float>(static_cast<double>(frames) / frequency) : 0.0f) {}

std::shared_ptr<AudioClip> AudioClip::fromWav(std::string name, std::string wavBytes) {
  // SDL decodes the header and the samples; the length comes from what it decoded.
  SDL_RWops* rw = SDL_RWFromConstMem(wavBytes.data(), static_cast<int>(wavBytes.size()));
  if (!rw) throw std::runtime_error("audio clip " + name + ": " + SDL_GetError());
  SDL_AudioSpec format{};
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  // The argument 1 hands `rw` to SDL, which closes it on success and on failure, so neither path
  // frees it here.
  if (!SDL_LoadWAV_RW(rw, 1, &format, &buffer, &length)) {
    throw std::runtime_error("audio clip " + name + " is not a WAV sound: " + SDL_GetError());
  }
  // The decoded samples served to check the data and measure it; the clip keeps the original file
  // bytes.
  SDL_FreeWAV(buffer);
  const int bytesPerFrame = static_cast<int>(SDL_AUDIO_BITSIZE(format.format) / 8) * format.channels;
  if (bytesPerFrame <= 0 || format.freq <= 0) {
    throw std::runtime_error("audio clip " + name + " has no usable sample format");
  }
  const long frames = static_cast<long>(length / static_cast<Uint32>(bytesPerFrame));
  return std::make_shared<AudioClip>(Passkey{}, std::move(name), std::move(wavBytes), format.freq, format.channels,
                                     frames);
}

// A non-empty `path_` means the bytes are still to be read. The members touched are mutable, so
// this lazy read works on a const clip. The returned reference is to the clip's own string, which
// `releaseBytes` empties.
const std::string& AudioClip::wavBytes() const {
  if (path_.empty()) return wav_;
  try {
    wav_ = Files::readText(path_);
  } catch (const std::exception& e) {
    Debug::logWarning(std::string("Audio: cannot read the sound ") + e.what());
    wav_.clear();
  }
  // Cleared after a failed read too, so later calls return the empty string without trying the
  // file or logging again.
  path_.clear();
  return wav_;
}

void AudioClip::releaseBytes() const {
  if (file_.empty() || !path_.empty()) return;
  // Swapping with a temporary gives the memory back, where `clear()` may keep the capacity.
  // Setting `path_` afterwards makes the next `wavBytes` call read the file again.
  std::string().swap(wav_);
  path_ = file_;
}

std::shared_ptr<AudioClip> AudioClip::fromOggVorbis(std::string name, std::string oggBytes) {
  const std::string_view in = oggBytes;
  // The first page holds the identification header alone: 27 bytes of page
  // header, the segment table, then "\x01vorbis", version, channels, rate.
  if (in.size() < 28 || in.substr(0, 4) != kOggCapture) {
    throw std::runtime_error("audio clip " + name + " is not an Ogg file");
  }
  // Byte 26 counts the segment table's entries, one byte each, so with a single entry the packet
  // starts at 28.
  const size_t body = 27 + static_cast<unsigned char>(in[26]);
  // The 16 bytes cover all that is read below: 7 of signature, 4 of version, the channel count at
  // 11 and the rate at 12 to 15.
  if (in.size() < body + 16 || in.substr(body, 7) != std::string_view("\x01vorbis", 7)) {
    throw std::runtime_error("audio clip " + name + " is an Ogg file without Vorbis sound");
  }
  const int channels = static_cast<int>(static_cast<unsigned char>(in[body + 11]));
  const int rate = static_cast<int>(getLe(in, body + 12, 4));
  if (channels <= 0 || rate <= 0) throw std::runtime_error("audio clip " + name + " has no usable sample format");
  // The last page's granule position is the number of frames of the stream.
  const size_t last = in.rfind(kOggCapture);
  // The granule position takes bytes 6 to 13 of the page, hence the 14 that must be present.
  if (last == std::string_view::npos || last + 14 > in.size()) {
    throw std::runtime_error("audio clip " + name + " is an Ogg file cut short");
  }
  const std::uint64_t granule = getLe(in, last + 6, 8);
  // All bits set marks a page on which no packet ends, so it gives no position; the clip then has
  // 0 frames and length 0.
  const long frames = granule == ~std::uint64_t{0} ? 0L : static_cast<long>(granule);
  return std::make_shared<AudioClip>(Passkey{}, std::move(name), std::move(oggBytes), rate, channels, frames);
}

std::shared_ptr<AudioClip> AudioClip::load(const std::string& path) {
  WavHeader header;
  if (readPcmHeader(path, header)) {
    auto clip = std::make_shared<AudioClip>(Passkey{}, stemOf(path), std::string(), header.frequency, header.channels,
                                            header.frames);
    // `path_` marks the read as pending, while `file_` stays set for good so that released bytes
    // can be found again.
    clip->path_ = path;
    clip->file_ = path;
    clip->pcm_ = PcmFile{path, header.dataOffset, header.bitsPerSample};
    return clip;
  }
  std::string bytes;
  try {
    bytes = Files::readText(path);
  } catch (const std::exception& e) {
    throw std::runtime_error(std::string("cannot read the sound ") + e.what());
  }
  // The parsers know just the clip's name, so their errors are rethrown with the full path in
  // front.
  try {
    if (std::string_view(bytes).substr(0, 4) == kOggCapture) return fromOggVorbis(stemOf(path), std::move(bytes));
    return fromWav(stemOf(path), std::move(bytes));
  } catch (const std::exception& e) {
    throw std::runtime_error(path + ": " + e.what());
  }
}

std::shared_ptr<AudioClip> AudioClip::fromSamples(std::string name, const std::vector<float>& samples, int channels,
                                                  int sampleRate) {
  if (channels != 1 && channels != 2) {
    throw std::invalid_argument("audio clip " + name + ": channels must be 1 or 2, not " + std::to_string(channels));
  }
  if (sampleRate <= 0) throw std::invalid_argument("audio clip " + name + ": the sample rate must be positive");
  // An incomplete last frame is dropped: 5 stereo samples make 2 frames, and 4 samples are kept.
  const long frames = static_cast<long>(samples.size()) / channels;
  std::vector<float> whole(samples.begin(), samples.begin() + frames * channels);
  return std::make_shared<AudioClip>(Passkey{}, std::move(name), encodeWav16(whole, channels, sampleRate), sampleRate,
                                     channels, frames);
}

}  // namespace tp
