/*
 * Records the callbacks a component gets as text, so that a test can compare their order and
 * number with what it expects. A Spy given a Journal and a tag passes its callbacks through
 * note(), which appends "tag.callback", so several spies can share one journal and still be told
 * apart. Calling clear() after the set-up leaves just the lines a test wants to look at.
 * PickEverything steers pointer presses to a chosen object instead of testing positions.
 */
#pragma once
// A component that writes every callback it gets into a shared journal.

#include <string>
#include <vector>

#include "engine/runtime/runtime.h"

namespace tp::test {

struct Journal {
  std::vector<std::string> lines;
  void add(const std::string& s) { lines.push_back(s); }
  void clear() { lines.clear(); }
  // Lines that start with the prefix, in order.
  std::vector<std::string> only(const std::string& prefix) const {
    std::vector<std::string> out;
    for (auto& l : lines) {
      // Searching backwards from position 0 can match only at the very start, so this is a
      // starts-with test.
      if (l.rfind(prefix, 0) == 0) out.push_back(l);
    }
    return out;
  }
  int count(const std::string& line) const {
    int n = 0;
    for (auto& l : lines) n += (l == line);
    return n;
  }
  // An absent line gives lines.size(), which compares as later than any recorded line.
  size_t indexOf(const std::string& line) const {
    for (size_t i = 0; i < lines.size(); ++i) {
      if (lines[i] == line) return i;
    }
    return lines.size();
  }
};

class Spy : public Component, public PointerHandler {
 public:
  Spy() = default;
  Spy(Journal* journal, std::string tag) : journal(journal), tag(std::move(tag)) {}
  // Not owned. Without a journal the spy stays silent.
  Journal* journal = nullptr;
  std::string tag;
  int value = 0;

  void note(const char* what) {
    if (journal) journal->add(tag + "." + what);
  }
  void Awake() override { note("Awake"); }
  void OnEnable() override { note("OnEnable"); }
  void Start() override { note("Start"); }
  void Update() override { note("Update"); }
  void LateUpdate() override { note("LateUpdate"); }
  void FixedUpdate() override { note("FixedUpdate"); }
  void OnDisable() override { note("OnDisable"); }
  void OnDestroy() override { note("OnDestroy"); }
  void OnPointerDown(const PointerEventData&) override { note("PointerDown"); }
  void OnPointerDrag(const PointerEventData&) override { note("PointerDrag"); }
  void OnPointerUp(const PointerEventData&) override { note("PointerUp"); }
};

// Hands every press to one object, like a collider under the pointer would.
class PickEverything final : public Subsystem {
 public:
  explicit PickEverything(Runtime&) {}
  GameObject* pickPointer(glm::vec2) override { return target.get(); }
  Ref<GameObject> target;
};

}  // namespace tp::test
