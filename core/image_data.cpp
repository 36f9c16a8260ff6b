/*
 * Builds a picture catalogue from a manifest list and looks pictures up by index. A malformed
 * entry throws before anything is returned, so callers get the whole list or none. The result has
 * no `beyond`, so indexes past its list throw until one is assigned.
 */
#include "core/image_data.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/runtime/files.h"

namespace tp {

Picture ImageData::GetImage(int imageID) const {
  // With 10 images, index 10 goes to `beyond` when it is set; -3 skips it and throws below.
  if (imageID >= 0 && static_cast<size_t>(imageID) >= images.size() && beyond) return beyond(imageID);
  if (imageID < 0 || static_cast<size_t>(imageID) >= images.size()) {
    throw std::out_of_range("GetImage: picture " + std::to_string(imageID) + " is outside the catalogue of " +
                            std::to_string(images.size()) + " pictures");
  }
  return images[static_cast<size_t>(imageID)];
}

std::shared_ptr<ImageData> ImageData::fromManifest(const std::string& assetFolder, const std::string& list) {
  const std::string manifestPath = Files::join(assetFolder, "manifest.json");
  const std::string text = Files::readText(manifestPath);
  // Exceptions are off here: bad JSON comes back discarded, so the error below can name the file.
  const nlohmann::json manifest = nlohmann::json::parse(text, nullptr, false);
  if (manifest.is_discarded() || !manifest.is_object()) {
    throw std::runtime_error(manifestPath + " is not a JSON object");
  }
  const auto it = manifest.find(list);
  if (it == manifest.end() || !it->is_array()) {
    throw std::runtime_error(manifestPath + " has no list \"" + list + "\"");
  }
  auto out = std::make_shared<ImageData>();
  for (const auto& entry : *it) {
    const auto file = entry.is_object() ? entry.find("file") : entry.end();
    if (!entry.is_object() || file == entry.end() || !file->is_string()) {
      throw std::runtime_error(manifestPath + ": an entry of \"" + list + "\" has no file name");
    }
    out->images.push_back({Files::join(assetFolder, file->get<std::string>())});
  }
  return out;
}

}  // namespace tp
