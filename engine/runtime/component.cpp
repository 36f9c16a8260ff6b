/*
 * Gives a component access to its object and runtime, and forwards routines and delayed calls to
 * the runtime with the component as their owner. The runtime is reached through gameObject_, so
 * those calls need a component that is attached to an object. Only setEnabled, isActiveAndEnabled
 * and isDestroying allow for a missing object.
 */
#include "engine/runtime/component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "engine/runtime/game_object.h"
#include "engine/runtime/runtime.h"

namespace tp {

// Copies only the Object base and the enabled flag. The object pointer, cloner, slot and lifecycle
// flags keep their defaults, so a copy starts unattached and not yet awoken.
Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

Component::~Component() = default;

Transform& Component::transform() const {
  return gameObject_->transform();
}

const std::string& Component::name() const {
  return gameObject_->name();
}

Runtime& Component::runtime() const {
  return gameObject_->runtime();
}

void Component::setEnabled(bool on) {
  // Setting the same value again must not report a change to the runtime.
  if (enabled_ == on) return;
  enabled_ = on;
  // An unattached component has no runtime to tell, so only the flag is kept.
  if (gameObject_) gameObject_->runtime().enabledChanged(this);
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && gameObject_ && gameObject_->activeInHierarchy() && !gameObject_->isPrefab();
}

bool Component::isDestroying() const {
  return destroyDue_ || (gameObject_ && gameObject_->isDestroying());
}

RoutineId Component::StartCoroutine(Routine routine) {
  return runtime().startRoutine(this, std::move(routine));
}

void Component::StopCoroutine(RoutineId id) {
  runtime().stopRoutine(id);
}

void Component::StopAllCoroutines() {
  runtime().stopRoutinesOf(this);
}

void Component::Invoke(const std::string& method, float seconds, std::function<void()> call) {
  runtime().invoke(this, method, seconds, std::move(call));
}

bool Component::IsInvoking(const std::string& method) const {
  // The runtime takes a pointer to the name; the overloads without a name pass null to mean any
  // call of this component.
  return runtime().isInvoking(this, &method);
}

bool Component::IsInvoking() const {
  return runtime().isInvoking(this, nullptr);
}

void Component::CancelInvoke(const std::string& method) {
  runtime().cancelInvoke(this, &method);
}

void Component::CancelInvoke() {
  runtime().cancelInvoke(this, nullptr);
}

std::string Component::typeName() const {
  const char* mangled = typeid(*this).name();
  int status = 0;
  char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  // Falls back to the raw name when demangling fails. The text is copied before the buffer, which
  // comes from malloc, is freed.
  std::string out = (status == 0 && demangled) ? demangled : mangled;
  std::free(demangled);
  // Keep the class's own name: drop namespaces and enclosing scopes.
  int depth = 0;
  size_t cut = 0;
  // Only a "::" outside brackets moves the cut, so template arguments stay whole: "tp::Foo<a::B>"
  // is cut at 4 and gives "Foo<a::B>". Stopping one short of the end keeps out[i + 1] in range.
  for (size_t i = 0; i + 1 < out.size(); ++i) {
    const char ch = out[i];
    if (ch == '<' || ch == '(') ++depth;
    if (ch == '>' || ch == ')') --depth;
    if (depth == 0 && ch == ':' && out[i + 1] == ':') cut = i + 2;
  }
  return out.substr(cut);
}

}  // namespace tp
