// asset_baker: draws every picture and synthesises every sound of TwinPost into an asset
// folder, then writes the folder's manifest.json.
//
//   asset_baker --out DIR [--contact-sheet FILE [--section NAME]]

#include "content/asset_catalog.h"
#include "content/baker/bake.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <chrono>
#include <cstdio>
#include <exception>
#include <fstream>
#include <string>

namespace {

struct Options {
  std::filesystem::path out;
  std::filesystem::path contactSheet;
  std::string section = "all";
};

int usage() {
  std::fprintf(stderr,
               "usage: asset_baker --out DIR [--contact-sheet FILE [--section NAME]]\n"
               "  sections: all profile post layers composed comment ui ad sound\n");
  return 2;
}

// The baker owns these folders of the asset folder; they are emptied first so a renamed
// asset leaves nothing stale behind.
constexpr const char* kOwnedFolders[] = {"profile", "post", "comment", "ui",
                                         "ad",      "sfx",  "voice",   "music"};

void bake(const Options& options) {
  using namespace tp::baker;
  const std::filesystem::path manifestFile = options.out / std::string(tp::content::kManifestPath);
  // Only the baker's own folders are emptied, and only in a folder that it baked before (its
  // marker file or manifest is there) or an empty one: a mistyped --out loses nobody's files.
  const std::filesystem::path marker = options.out / ".asset_baker";
  const bool ours = !std::filesystem::exists(options.out) ||
                    std::filesystem::is_empty(options.out) || std::filesystem::exists(marker) ||
                    std::filesystem::exists(manifestFile);
  if (!ours) {
    throw std::runtime_error(options.out.string() + " is not an asset folder; left alone");
  }
  std::filesystem::create_directories(options.out);
  std::ofstream(marker, std::ios::trunc) << "asset_baker output folder\n";
  // A half-finished earlier bake loses its manifest first, so it never looks complete.
  std::filesystem::remove(manifestFile);
  for (const char* folder : kOwnedFolders) {
    std::filesystem::remove_all(options.out / folder);
  }
  AssetWriter out(options.out);

  Json manifest;
  manifest["version"] = 1;
  manifest["profile_pictures"] = bakeProfilePictures(out);
  manifest["post_pictures"] = bakePostPictures(out);
  manifest["post_thumbnails"] = bakePostThumbnails(out);
  manifest["post_layers"] = bakePostLayers(out);
  manifest["comment_pictures"] = bakeCommentPictures(out);
  manifest["sfx"] = bakeSoundEffects(out);
  manifest["voices"] = bakeVoices(out);
  manifest["music"] = bakeMusic(out);
  manifest["intro"] = bakeIntroSound(out);
  manifest["click"] = bakeButtonClick(out);
  manifest["ui"] = bakeUiSprites(out);
  manifest["ad_pictures"] = bakeAdPictures(out);

  // Written last: its presence means the folder is complete.
  std::ofstream stream(manifestFile, std::ios::binary | std::ios::trunc);
  stream << manifest.dump(2) << '\n';
  if (!stream) {
    throw std::runtime_error("cannot write " + manifestFile.string());
  }

  if (!options.contactSheet.empty()) {
    writeContactSheet(out, options.contactSheet, options.section);
  }
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 >= argc) return usage();
    if (arg == "--out") {
      options.out = argv[++i];
    } else if (arg == "--contact-sheet") {
      options.contactSheet = argv[++i];
    } else if (arg == "--section") {
      options.section = argv[++i];
    } else {
      return usage();
    }
  }
  if (options.out.empty()) return usage();

  const auto start = std::chrono::steady_clock::now();
  int status = 0;
  try {
    bake(options);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "asset_baker: %s\n", e.what());
    status = 1;
  }
  // Release Cairo's and fontconfig's caches so leak checkers see a clean exit.
  cairo_debug_reset_static_data();
  FcFini();
  if (status == 0) {
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("asset_baker: baked %s in %.1f s\n", options.out.c_str(), seconds);
  }
  return status;
}
