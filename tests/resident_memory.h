#pragma once
// For the tests of memory handed back to the system: the process's anonymous
// resident memory, and a stage's worth of small blocks freed below one that
// lives on, where the allocator cannot simply shorten its heap.

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace tp::test {

// Whether the allocator keeps freed pages resident until asked for them
// (glibc's does; the sanitizers bring their own).
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__) || !defined(__GLIBC__)
inline constexpr bool kAllocatorKeepsFreedPages = false;
#else
inline constexpr bool kAllocatorKeepsFreedPages = true;
#endif

// Anonymous resident memory in kB (the heap and the other private mappings);
// -1 where the system does not say.
inline long anonymousResidentKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("RssAnon:", 0) == 0) return std::strtol(line.c_str() + 8, nullptr, 10);
  }
  return -1;
}

// Many small blocks, as meshes, objects and strings are, each written to.
inline std::vector<std::shared_ptr<char[]>> smallBlocks(int count) {
  std::vector<std::shared_ptr<char[]>> blocks;
  blocks.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    blocks.emplace_back(new char[1024]);
    std::memset(blocks.back().get(), 1, 1024);
  }
  return blocks;
}

}  // namespace tp::test
