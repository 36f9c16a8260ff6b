/*
 * Saves baked pictures and sounds below a root folder and hands back the small JSON entry that
 * describes each one. Both write methods go through prepare for the full path, and add the file to
 * the picture or clip list only after the write step has reported no error. Failures surface as
 * exceptions, so a caller that receives an entry can put it straight into its catalogue.
 */
#include "content/baker/bake.h"

#include <cmath>
#include <fstream>
#include <stdexcept>

namespace tp::baker {

AssetWriter::AssetWriter(std::filesystem::path root) : root_(std::move(root)) {}

std::filesystem::path AssetWriter::prepare(const std::string& relPath) const {
  const std::filesystem::path file = root_ / relPath;
  // Does nothing when the folder is already there, so many files can share one.
  std::filesystem::create_directories(file.parent_path());
  return file;
}

Json AssetWriter::writePng(const Canvas& canvas, const std::string& relPath) {
  canvas.writePng(prepare(relPath));
  pictures_.push_back(relPath);
  Json entry;
  entry["file"] = relPath;
  entry["width"] = canvas.width();
  entry["height"] = canvas.height();
  return entry;
}

Json AssetWriter::writeWav(const AudioClip& clip, const std::string& relPath) {
  const std::filesystem::path file = prepare(relPath);
  const std::vector<std::uint8_t> bytes = encodeWav(clip);
  std::ofstream stream(file, std::ios::binary | std::ios::trunc);
  stream.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  // A failed open leaves the stream in a failed state too, so this one test covers it as well as a
  // failed write.
  if (!stream) {
    throw std::runtime_error("cannot write " + file.string());
  }
  clips_.push_back(relPath);
  Json entry;
  entry["file"] = relPath;
  // Rounded to milliseconds so the manifest text never depends on float printing.
  entry["seconds"] = static_cast<double>(std::lround(clip.seconds() * 1000.0)) / 1000.0;
  entry["channels"] = clip.channels;
  return entry;
}

}  // namespace tp::baker
