/*
 * Turns slash-separated object names into objects and back again. A path is checked and split
 * first, then walked from the roots down through each level's children, while a name without a
 * slash is looked up among the active objects instead. The failure message repeats the same two
 * lookups to name the first step that does not match. Nothing is cached, so each call reads the
 * objects as the runtime holds them at that moment.
 */
#include "engine/script/object_path.h"

#include <vector>

#include <fmt/format.h>

#include "engine/runtime/runtime.h"

namespace tp {

namespace {

struct Segment {
  std::string name;
  int index = 1;  // 1 is the first of that name
};

// "Name#k" -> Name, k; a '#' not followed by digits alone belongs to the name.
Segment parseSegment(std::string_view s) {
  Segment seg{std::string(s), 1};
  const size_t hash = s.rfind('#');
  // A '#' at the very start or end marks no index: "#2" and "Name#" stay whole names with index 1.
  if (hash == std::string_view::npos || hash == 0 || hash + 1 >= s.size()) return seg;
  int k = 0;
  for (size_t i = hash + 1; i < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9') return seg;
    // Keeps the next step inside an int: the largest k let through is 100000000, which becomes at
    // most 1000000009. With still more digits the whole string counts as a name.
    if (k > 100000000) return seg;
    k = k * 10 + (s[i] - '0');
  }
  seg.name = std::string(s.substr(0, hash));
  seg.index = k;
  return seg;
}

// The pieces are views into `path` and must not outlive its characters. Empty pieces are kept, so
// "A//B" gives "A", "" and "B"; checkSyntax() relies on that to reject doubled, leading and
// trailing slashes.
std::vector<std::string_view> split(std::string_view path) {
  std::vector<std::string_view> out;
  size_t start = 0;
  while (true) {
    const size_t slash = path.find('/', start);
    out.push_back(path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return out;
}

std::vector<GameObject*> roots(const Runtime& rt) {
  std::vector<GameObject*> out;
  for (GameObject* go : rt.sceneObjects()) {
    if (!go->transform().parent()) out.push_back(go);
  }
  return out;
}

// Children being destroyed are left out, so they neither match nor use up a number: if the first
// of two "A" is going away, the other is "A#1".
std::vector<GameObject*> childrenOf(const GameObject& go) {
  std::vector<GameObject*> out;
  for (Transform* t : go.transform().children()) {
    if (!t->gameObject()->isDestroying()) out.push_back(t->gameObject());
  }
  return out;
}

// The count moves only on a matching name: among A, B, A, index 2 gives the third object.
GameObject* pick(const std::vector<GameObject*>& among, const Segment& seg) {
  int seen = 0;
  for (GameObject* go : among) {
    if (go->name() == seg.name && ++seen == seg.index) return go;
  }
  return nullptr;
}

// Chooses the lookup: "Button" searches active objects at any depth, "Canvas/Button" walks from
// the roots and finds inactive objects too.
bool bare(std::string_view path) {
  return path.find('/') == std::string_view::npos;
}

std::vector<GameObject*> activeNamed(const Runtime& rt, const std::string& name) {
  std::vector<GameObject*> out;
  for (GameObject* go : rt.sceneObjects()) {
    if (go->name() == name && go->activeInHierarchy()) out.push_back(go);
  }
  return out;
}

// "A, B, C (and 12 more)" for a message.
std::string listNames(const std::vector<GameObject*>& objects) {
  std::vector<std::string> names;
  for (GameObject* go : objects) {
    // Siblings often share a name, so each name is listed once and the limit below counts distinct
    // names.
    bool known = false;
    for (const std::string& n : names) known |= n == go->name();
    if (!known) names.push_back(go->name());
  }
  if (names.empty()) return "none";
  constexpr size_t kShown = 20;
  std::string out;
  for (size_t i = 0; i < names.size() && i < kShown; ++i) out += (i ? ", " : "") + names[i];
  if (names.size() > kShown) out += " (and " + std::to_string(names.size() - kShown) + " more)";
  return out;
}

}  // namespace

std::string ObjectPath::checkSyntax(std::string_view path) {
  if (path.empty()) return "needs an object path";
  for (std::string_view s : split(path)) {
    if (s.empty()) return fmt::format("'{0}' has an empty name between slashes", path);
    const Segment seg = parseSegment(s);
    // Only digits are parsed as an index, so this catches zero, as in "Name#0".
    if (seg.index < 1) return fmt::format("'{0}': siblings count from #1", s);
  }
  return {};
}

GameObject* ObjectPath::find(const Runtime& rt, std::string_view path) {
  if (!checkSyntax(path).empty()) return nullptr;
  if (bare(path)) {
    const Segment seg = parseSegment(path);
    const std::vector<GameObject*> found = activeNamed(rt, seg.name);
    // checkSyntax() has already turned away index 0, so the subtraction cannot wrap around.
    return static_cast<size_t>(seg.index) <= found.size() ? found[static_cast<size_t>(seg.index) - 1] : nullptr;
  }
  GameObject* at = nullptr;
  for (std::string_view s : split(path)) {
    at = pick(at ? childrenOf(*at) : roots(rt), parseSegment(s));
    if (!at) return nullptr;
  }
  return at;
}

// For use after find() has given null. A bare name is taken as failed without trying its index
// again; a full path that does resolve gives an empty string.
std::string ObjectPath::whyNotFound(const Runtime& rt, std::string_view path) {
  if (std::string why = checkSyntax(path); !why.empty()) return why;
  if (bare(path)) {
    const Segment seg = parseSegment(path);
    const std::vector<GameObject*> active = activeNamed(rt, seg.name);
    if (!active.empty()) {
      return "there are only " + std::to_string(active.size()) + " active objects named '" + seg.name + "'";
    }
    for (GameObject* go : rt.sceneObjects()) {
      if (go->name() == seg.name) return "no active object is named '" + seg.name + "' (" + of(*go) + " is inactive)";
    }
    return "no object is named '" + seg.name + "'";
  }
  GameObject* at = nullptr;
  std::string walked;
  for (std::string_view s : split(path)) {
    const std::vector<GameObject*> among = at ? childrenOf(*at) : roots(rt);
    GameObject* next = pick(among, parseSegment(s));
    if (!next) {
      if (!at) return fmt::format("no root object '{0}'; the roots are {1}", s, listNames(among));
      return fmt::format("{0} has no child '{1}'; its children are {2}", walked, s, listNames(among));
    }
    if (!walked.empty()) walked += '/';
    // The pieces are kept as written, "#k" included, so the message quotes the caller's own path
    // up to the failing step.
    walked += s;
    at = next;
  }
  return {};
}

std::string ObjectPath::of(const GameObject& object) {
  std::vector<const GameObject*> chain;
  // Collected from the object up to its root, then read backwards below to write the root first.
  for (const Transform* t = &object.transform(); t; t = t->parent()) chain.push_back(t->gameObject());
  std::string out;
  const Runtime& rt = object.runtime();
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const GameObject* go = *it;
    // These are the sibling lists that a full path is walked through, so k is counted the same way
    // on both sides.
    const std::vector<GameObject*> among =
        go->transform().parent() ? childrenOf(*go->transform().parent()->gameObject()) : roots(rt);
    int k = 0;
    for (GameObject* other : among) {
      if (other->name() == go->name()) ++k;
      if (other == go) break;
    }
    if (!out.empty()) out += '/';
    out += go->name();
    // The first of a name needs no number; the second "Person" under "People" becomes
    // "People/Person#2".
    if (k > 1) out += fmt::format("#{0}", k);
  }
  return out;
}

}  // namespace tp
