// A scene load, and a quiet moment the game marks, hand the memory freed
// before them back to the system: a long session's footprint follows what the
// current scene holds, not the most any scene ever held. Large blocks keep
// mappings of their own, so that the small blocks around them cannot pin the
// main heap's pages.

#include <gtest/gtest.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "tests/engine/runtime/spy.h"
#include "tests/resident_memory.h"

namespace tp::test {
namespace {

// What a busy scene holds.
class Ballast final : public Component {
 public:
  void fill(int blocks) { held = smallBlocks(blocks); }
  std::vector<std::shared_ptr<char[]>> held;  // shared: components can be copied
};

TEST(SceneMemory, ASceneLoadHandsTheOldScenesFreedMemoryBack) {
  if (!kAllocatorKeepsFreedPages) GTEST_SKIP() << "the allocator here is not the one that keeps freed pages";
  if (anonymousResidentKb() < 0) GTEST_SKIP() << "no resident memory figures here";
  Runtime rt;
  std::unique_ptr<char[]> afterwards;
  rt.scenes().add("Busy", 1, [&](Runtime&) {
    GameObject::create("Crowd")->addComponent<Ballast>()->fill(64 * 1024);
    // Allocated after the scene's blocks and kept past it: the freed blocks
    // lie below it, where the allocator cannot simply shorten its heap.
    afterwards.reset(new char[64]);
  });
  rt.scenes().add("Quiet", 2, [](Runtime&) {});
  rt.loadSceneNow("Busy");
  const long busy = anonymousResidentKb();
  rt.loadSceneNow("Quiet");
  const long quiet = anonymousResidentKb();
  EXPECT_LT(quiet, busy - 32 * 1024) << "64 MiB freed with the busy scene: " << busy << " kB, then " << quiet << " kB";
}

TEST(SceneMemory, AQuietMomentHandsBackWhatWasFreedWithoutALoad) {
  if (!kAllocatorKeepsFreedPages) GTEST_SKIP() << "the allocator here is not the one that keeps freed pages";
  if (anonymousResidentKb() < 0) GTEST_SKIP() << "no resident memory figures here";
  Runtime rt;
  std::unique_ptr<char[]> livesOn;
  {
    const auto busyStretch = smallBlocks(64 * 1024);
    livesOn.reset(new char[64]);
  }
  const long before = anonymousResidentKb();
  Application::QuietMoment();
  EXPECT_LT(anonymousResidentKb(), before - 32 * 1024) << "64 MiB freed before the quiet moment";
}

// Where the blocks go, so that the compiler keeps every allocation.
char* volatile sink = nullptr;

TEST(SceneMemory, ALargeBlockFreedLeavesTheNextOneInAMappingOfItsOwn) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__) || !defined(__GLIBC__)
  GTEST_SKIP() << "the allocator here is not glibc's";
#else
  Runtime rt;
  constexpr size_t kBlock = 4u << 20;
  auto mappedBytes = [] { return mallinfo2().hblkhd; };
  sink = static_cast<char*>(std::malloc(kBlock));
  std::memset(sink, 1, kBlock);
  std::free(sink);
  // Left to itself, glibc would now serve blocks of this size from the heap.
  const size_t before = mappedBytes();
  sink = static_cast<char*>(std::malloc(kBlock));
  std::memset(sink, 2, kBlock);
  const size_t held = mappedBytes();
  std::free(sink);
  EXPECT_GE(held, before + kBlock) << "the second 4 MiB block was not given a mapping of its own";
#endif
}

}  // namespace
}  // namespace tp::test
