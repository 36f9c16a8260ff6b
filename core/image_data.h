#pragma once
// ImageData: a catalogue of pictures (profile, post or comment pictures), read
// only, indexed from 0. Pictures are files the asset baker made.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tp {

// A picture of a catalogue: its file under the build's asset folder.
struct Picture {
  std::string path;
  // For post pictures past the baked ones: the post whose picture is composed
  // from the baked layers; -1 for a picture file.
  long long composedPost = -1;
  bool operator==(const Picture&) const = default;
};

class ImageData {
 public:
  std::vector<Picture> images;
  // Pictures past the list (post pictures composed for any later post); empty
  // for a catalogue that ends with its list.
  std::function<Picture(int imageID)> beyond;

  // The picture at `imageID`: from the list, else from `beyond`. A negative
  // index, or one past a list without `beyond`, throws std::out_of_range; it is
  // never clamped or wrapped.
  Picture GetImage(int imageID) const;

  // The pictures of one list of the asset baker's manifest.json ("profile_pictures",
  // "post_pictures", "comment_pictures"), with paths under `assetFolder`. Throws
  // std::runtime_error naming the file and what is wrong with it.
  static std::shared_ptr<ImageData> fromManifest(const std::string& assetFolder, const std::string& list);
};

}  // namespace tp
