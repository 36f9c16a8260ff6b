#pragma once

// The baker's sections and the writer they share. Each bake* function draws or synthesises
// one catalogue, writes its files through the AssetWriter and returns the catalogue's
// manifest entry.

#include "content/baker/audio_clip.h"
#include "content/baker/canvas.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace tp::baker {

using Json = nlohmann::ordered_json;

// Writes asset files below one root folder and remembers what it wrote, in order.
class AssetWriter {
 public:
  explicit AssetWriter(std::filesystem::path root);

  const std::filesystem::path& root() const { return root_; }
  // Writes `canvas` at `relPath`; returns {"file", "width", "height"}.
  Json writePng(const Canvas& canvas, const std::string& relPath);
  // Writes `clip` at `relPath`; returns {"file", "seconds", "channels"}.
  Json writeWav(const AudioClip& clip, const std::string& relPath);

  const std::vector<std::string>& pictures() const { return pictures_; }
  const std::vector<std::string>& clips() const { return clips_; }

 private:
  std::filesystem::path prepare(const std::string& relPath) const;
  std::filesystem::path root_;
  std::vector<std::string> pictures_;
  std::vector<std::string> clips_;
};

// [SECTION] Pictures
Json bakeProfilePictures(AssetWriter& out);
Json bakePostPictures(AssetWriter& out);
// The same pictures drawn at the gallery's thumbnail size.
Json bakePostThumbnails(AssetWriter& out);
Json bakePostLayers(AssetWriter& out);
Json bakeCommentPictures(AssetWriter& out);
Json bakeUiSprites(AssetWriter& out);
Json bakeAdPictures(AssetWriter& out);

// [SECTION] Sounds
Json bakeSoundEffects(AssetWriter& out);
Json bakeVoices(AssetWriter& out);
Json bakeMusic(AssetWriter& out);
Json bakeIntroSound(AssetWriter& out);
Json bakeButtonClick(AssetWriter& out);

// [SECTION] Shared drawing
// Avatar `index` (0..kProfilePictureCount-1) as a disc of radius r centred on (cx, cy).
void drawAvatar(cairo_t* cr, int index, double cx, double cy, double r);
// Post layer pieces, drawn into a square of side `size` at the origin.
void drawPostBackground(cairo_t* cr, int index, double size);
void drawPostShape(cairo_t* cr, int index, double size);
void drawPostSticker(cairo_t* cr, int index, double size);
// A sticker's art alone, without its die-cut border, in a 256 box.
void drawPostStickerArt(cairo_t* cr, int index);
// The game's twins: two matching round friends under a heart, about `s` wide, centred on (cx, cy).
void drawTwins(cairo_t* cr, double cx, double cy, double s);

// Renders every baked picture, the first composed posts and every clip's waveform into one
// overview picture. `section` picks one part ("all", "profile", "post", "layers", "composed",
// "comment", "ui", "ad", "sound").
void writeContactSheet(const AssetWriter& out, const std::filesystem::path& file,
                       const std::string& section);

}  // namespace tp::baker
