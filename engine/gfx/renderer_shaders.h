#pragma once
// The renderer's GLSL: the mesh shader and its variants, the blob shadow and
// the particle sprite. Only the renderer's own files include this.

#include <string>

namespace tp::detail {

// Mesh shader variants, as bits.
constexpr int kDissolve = 1;
constexpr int kTextured = 2;
constexpr int kFog = 4;
constexpr int kVariants = 8;

extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
extern const char* const kUpscaleVertex;
extern const char* const kUpscaleFragment;

// A stage's source for GLSL ES 3.00, with the defines of a mesh variant.
std::string versioned(const char* body, int variant = 0);

}  // namespace tp::detail
