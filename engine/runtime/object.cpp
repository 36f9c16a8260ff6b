/*
 * Gives each object, copies included, its own life token and increasing id, and holds the
 * per-thread pointer to the active clone context.
 */
#include "engine/runtime/object.h"

namespace tp {

namespace {
std::uint64_t nextInstanceId = 1;
}

Object::Object() : life_(std::make_shared<LifeToken>()), id_(nextInstanceId++) {
  life_->target = this;
}

Object::Object(const Object&) : Object() {}

Object::~Object() {
  life_->target = nullptr;
}

namespace detail {
CloneContext*& activeCloneContext() {
  static thread_local CloneContext* ctx = nullptr;
  return ctx;
}
}  // namespace detail

}  // namespace tp
