#pragma once
// Base of everything the runtime can destroy, and Ref<T>, the handle that
// empties when its target is destroyed.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>

namespace tp {

class Object;

// Shared by an object and every Ref to it; cleared when the object dies.
struct LifeToken {
  Object* target = nullptr;
};

class Object {
 public:
  Object();
  // A copy is a new object with its own identity.
  Object(const Object&);
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  std::uint64_t instanceId() const { return id_; }
  const std::shared_ptr<LifeToken>& lifeToken() const { return life_; }
  bool alive() const { return life_->target != nullptr; }

 protected:
  // Called by the runtime when the object is finally removed.
  void kill() { life_->target = nullptr; }
  friend class Runtime;
  friend class GameObject;

 private:
  std::shared_ptr<LifeToken> life_;
  std::uint64_t id_ = 0;
};

namespace detail {

class RefBase;

// While Instantiate copies a hierarchy, every Ref copied is tracked here so that
// references pointing inside the copied hierarchy can be moved to the copies.
struct CloneContext {
  std::unordered_set<RefBase*> refs;
  std::unordered_map<const Object*, Object*> copies;
};

CloneContext*& activeCloneContext();

class RefBase {
 public:
  RefBase() = default;
  explicit RefBase(Object* target) { assign(target); }
  RefBase(const RefBase& other) : target_(other.target_), life_(other.life_) { track(); }
  RefBase(RefBase&& other) noexcept : target_(other.target_), life_(std::move(other.life_)) {
    other.target_ = nullptr;
    track();
  }
  RefBase& operator=(const RefBase& other) {
    target_ = other.target_;
    life_ = other.life_;
    track();
    return *this;
  }
  RefBase& operator=(RefBase&& other) noexcept {
    target_ = other.target_;
    life_ = std::move(other.life_);
    other.target_ = nullptr;
    track();
    return *this;
  }
  ~RefBase() {
    if (auto* ctx = activeCloneContext()) ctx->refs.erase(this);
  }

  Object* rawTarget() const { return (life_ && life_->target) ? target_ : nullptr; }
  void retarget(Object* target) { assign(target); }

 protected:
  void assign(Object* target) {
    target_ = target;
    life_ = target ? target->lifeToken() : nullptr;
  }

 private:
  void track() {
    if (auto* ctx = activeCloneContext()) ctx->refs.insert(this);
  }
  Object* target_ = nullptr;
  std::shared_ptr<LifeToken> life_;
};

}  // namespace detail

// A reference that never dangles: it tests empty once its target is destroyed.
template <class T>
class Ref : public detail::RefBase {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : RefBase(target) {}
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
  Ref(const Ref<U>& other) : RefBase(static_cast<T*>(other.get())) {}

  T* get() const { return static_cast<T*>(rawTarget()); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& other) const { return get() == other.get(); }
  bool operator==(const T* other) const { return get() == other; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
};

}  // namespace tp
