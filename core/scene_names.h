#pragma once
// The name the main scene is registered and loaded by: the intro's end, every
// way home from a stage and the debug panel's exit lead there.

namespace tp {

inline constexpr const char* kMainScene = "MainScene";

}  // namespace tp
