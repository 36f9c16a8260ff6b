// The baker itself: two runs give byte-identical folders, and both match the build's own.

#include "tests/content/baker/baked_assets.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <unistd.h>

namespace tp::content::testing {
namespace {

namespace fs = std::filesystem;

// Every file below `root`, by its path relative to it, with its bytes.
std::map<std::string, std::vector<unsigned char>> snapshot(const fs::path& root) {
  // Paths relative to the root, with forward slashes, are the keys, so snapshots of different
  // folders can be compared directly. Directories are skipped, so an empty one leaves no trace.
  std::map<std::string, std::vector<unsigned char>> files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (entry.is_regular_file()) {
      files[fs::relative(entry.path(), root).generic_string()] = readBytes(entry.path());
    }
  }
  return files;
}

// Runs the baker as a separate program, the way a build would, inside a scratch folder named after
// the process id. The folder is emptied before each test and deleted after it.
class AssetBaker : public ::testing::Test {
 protected:
  void SetUp() override {
    scratch = fs::temp_directory_path() / ("tp_asset_baker_test_" + std::to_string(static_cast<long>(::getpid())));
    fs::remove_all(scratch);
    fs::create_directories(scratch);
  }
  void TearDown() override { fs::remove_all(scratch); }

  int bake(const fs::path& out) {
    // The quotes keep paths with spaces in one piece. The log goes beside the output folder, not
    // into it, so it never becomes part of a snapshot of that folder.
    const std::string command = std::string("\"") + TP_ASSET_BAKER + "\" --out \"" + out.string() + "\" > \"" +
                                (scratch / "log.txt").string() + "\" 2>&1";
    return std::system(command.c_str());
  }

  fs::path scratch;
};

TEST_F(AssetBaker, TwoRunsWriteTheSameBytes) {
  ASSERT_EQ(bake(scratch / "first"), 0);
  ASSERT_EQ(bake(scratch / "second"), 0);
  const auto first = snapshot(scratch / "first");
  const auto second = snapshot(scratch / "second");
  ASSERT_FALSE(first.empty());
  // Equal sizes, together with every name of the first run being found in the second, mean that
  // both runs wrote exactly the same set of files.
  ASSERT_EQ(first.size(), second.size());
  for (const auto& [name, bytes] : first) {
    const auto other = second.find(name);
    ASSERT_NE(other, second.end()) << name << " missing from the second run";
    EXPECT_TRUE(bytes == other->second) << name << " differs between runs";
  }
  // The build's own folder was baked by the same program.
  const auto built = snapshot(bakedDir());
  // This comparison goes one way only: a file that exists just in the build's folder does not fail
  // the test.
  for (const auto& [name, bytes] : first) {
    const auto other = built.find(name);
    ASSERT_NE(other, built.end()) << name << " missing from " << bakedDir();
    EXPECT_TRUE(bytes == other->second) << name << " differs from the build's copy";
  }
}

// A mistyped --out must not empty somebody's "music" folder.
TEST_F(AssetBaker, LeavesAFolderItDidNotBakeAlone) {
  const fs::path foreign = scratch / "home";
  fs::create_directories(foreign / "music");
  std::ofstream(foreign / "music" / "song.txt") << "keep me";
  // The folder has content but no manifest. The baker must report failure, keep the song and leave
  // no manifest behind, because a manifest would make the folder look baked.
  EXPECT_NE(bake(foreign), 0);
  EXPECT_TRUE(fs::exists(foreign / "music" / "song.txt"));
  EXPECT_FALSE(fs::exists(foreign / std::string(kManifestPath)));
}

// Without --out there is no default folder to fall back on; the program has to exit with an error.
TEST_F(AssetBaker, RefusesToRunWithoutAnOutputFolder) {
  const std::string command = std::string("\"") + TP_ASSET_BAKER + "\" > /dev/null 2>&1";
  EXPECT_NE(std::system(command.c_str()), 0);
}

}  // namespace
}  // namespace tp::content::testing
