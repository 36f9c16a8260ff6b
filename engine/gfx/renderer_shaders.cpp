#include "engine/gfx/renderer_shaders.h"

namespace tp::detail {

// Lighting is done in linear light: colours arrive linearised, pictures are
// linearised on sampling, and the result is encoded back for the sRGB screen.
// Gamma 2 (a square and a square root) stands in for the sRGB curve: close to
// the eye and far cheaper than pow() on a software rasteriser.
//
// Meshes are drawn instanced: one call per run of items that share a mesh,
// a material and batch state. Each instance carries its placement (model
// matrix, normal matrix) and its linear colour with alpha as vertex
// attributes, plus its dissolve edge colour and amount in the dissolving
// variant; the material's emission, unlit flag and surface (specular,
// shininess, rim, outline) are uniform over a call, u_material. The software
// rasteriser pays for every interpolated value on every triangle, so the
// smooth varyings are packed into two vectors and the per-instance values
// travel flat. It also runs both sides of every branch, so pictures, fog and
// dissolving are compiled in only for the variants that use them.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_model0;
layout(location = 4) in vec4 a_model1;
layout(location = 5) in vec4 a_model2;
layout(location = 6) in vec4 a_model3;
layout(location = 7) in vec3 a_normal0;
layout(location = 8) in vec3 a_normal1;
layout(location = 9) in vec3 a_normal2;
layout(location = 10) in vec4 a_colour;
uniform mat4 u_viewProj;
out vec4 v_positionU;  // world position, picture u
out vec4 v_normalV;    // world normal, picture v
flat out vec4 v_colour;
#ifdef DISSOLVE
layout(location = 11) in vec4 a_dissolve;  // linear edge colour, amount
out vec3 v_localPos;
flat out vec4 v_dissolve;
#endif
void main() {
  vec4 world = mat4(a_model0, a_model1, a_model2, a_model3) * vec4(a_position, 1.0);
  vec3 normal = mat3(a_normal0, a_normal1, a_normal2) * a_normal;
  // Pictures are stored top row first; mesh UVs have v growing upward.
  v_positionU = vec4(world.xyz, a_uv.x);
  v_normalV = vec4(normal, 1.0 - a_uv.y);
  v_colour = a_colour;
#ifdef DISSOLVE
  v_localPos = a_position;
  v_dissolve = a_dissolve;
#endif
  gl_Position = u_viewProj * world;
}
)";

const char* const kMeshFragment = R"(
precision highp float;
in vec4 v_positionU;
in vec4 v_normalV;
flat in vec4 v_colour;
uniform vec4 u_material[2];  // linear emission with the unlit flag; specular, shininess, rim, outline
#ifdef TEXTURED
uniform sampler2D u_texture;
#endif
uniform vec3 u_cameraPos;
uniform vec3 u_lightDir;      // towards the light
uniform vec3 u_lightColour;   // linear, intensity applied
uniform vec3 u_skyAmbient;    // linear, intensity applied
uniform vec3 u_groundAmbient;
uniform vec3 u_rim;           // linear colour times strength
uniform float u_wrap;
#ifdef FOG
uniform vec3 u_fog;           // linear colour
uniform vec2 u_fogRange;      // start, 1 / (end - start)
#endif
#ifdef DISSOLVE
in vec3 v_localPos;
flat in vec4 v_dissolve;
float hash(vec3 p) {
  p = fract(p * 0.3183099 + vec3(0.71, 0.113, 0.419));
  p *= 17.0;
  return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}
float valueNoise(vec3 x) {
  vec3 i = floor(x);
  vec3 f = fract(x);
  f = f * f * (3.0 - 2.0 * f);
  return mix(mix(mix(hash(i), hash(i + vec3(1, 0, 0)), f.x),
                 mix(hash(i + vec3(0, 1, 0)), hash(i + vec3(1, 1, 0)), f.x), f.y),
             mix(mix(hash(i + vec3(0, 0, 1)), hash(i + vec3(1, 0, 1)), f.x),
                 mix(hash(i + vec3(0, 1, 1)), hash(i + vec3(1, 1, 1)), f.x), f.y), f.z);
}
#endif
out vec4 o_colour;

void main() {
  vec4 colourAlpha = v_colour;
  vec4 emissionUnlit = u_material[0];
  vec4 surface = u_material[1];  // specular, shininess, rim, outline
  vec3 worldPos = v_positionU.xyz;
#ifdef TEXTURED
  vec4 tex = texture(u_texture, vec2(v_positionU.w, v_normalV.w));
#else
  vec4 tex = vec4(1.0);
#endif
  vec3 albedo = colourAlpha.rgb * tex.rgb * tex.rgb;
  float alpha = colourAlpha.a * tex.a;
  vec3 emission = emissionUnlit.rgb;
#ifdef DISSOLVE
  float n = valueNoise(v_localPos * 7.0) * 0.65 + valueNoise(v_localPos * 17.0) * 0.35;
  // Scaled so that 0 keeps every fragment and 1 removes every one.
  float burn = n - (v_dissolve.w * 1.1 - 0.05);
  if (burn < 0.0) discard;
  emission += v_dissolve.rgb * (1.0 - smoothstep(0.0, 0.07, burn)) * 1.6;
#endif
  vec3 toCamera = u_cameraPos - worldPos;
  float dist = length(toCamera);
  vec3 colour;
  if (emissionUnlit.w > 0.5) {
    colour = albedo + emission;
  } else {
    vec3 nrm = normalize(v_normalV.xyz);
    if (!gl_FrontFacing) nrm = -nrm;
    vec3 v = toCamera / max(dist, 1e-4);
    float ndl = dot(nrm, u_lightDir);
    float diffuse = max((ndl + u_wrap) / (1.0 + u_wrap), 0.0);
    vec3 ambient = mix(u_groundAmbient, u_skyAmbient, nrm.y * 0.5 + 0.5);
    float highlight = 0.0;
    if (surface.x > 0.0) {
      vec3 h = normalize(u_lightDir + v);
      highlight = pow(max(dot(nrm, h), 0.0), surface.y) * surface.x * smoothstep(-0.1, 0.35, ndl);
    }
    float facing = 1.0 - max(dot(nrm, v), 0.0);
    float fresnel = facing * facing * facing;
    // The rim takes some of the surface's own colour, so it reads as soft light, not a white outline.
    vec3 rim = u_rim.rgb * mix(vec3(1.0), albedo, 0.4) * fresnel * surface.z;
    colour = albedo * (ambient + u_lightColour * diffuse) + u_lightColour * highlight + rim + emission;
    // The outline: the surface darkens as it turns away, towards the silhouette.
    colour *= 1.0 - surface.w * smoothstep(0.45, 0.9, facing);
    // Bright light rolls off towards white instead of clipping flat.
    vec3 over = max(colour - 0.8, vec3(0.0));
    colour = min(colour, vec3(0.8)) + over / (1.0 + over * 5.0);
  }
#ifdef FOG
  colour = mix(colour, u_fog, clamp((dist - u_fogRange.x) * u_fogRange.y, 0.0, 1.0));
#endif
  o_colour = vec4(sqrt(max(colour, vec3(0.0))), alpha);
}
)";

const char* const kShadowVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_local;  // x, y across the disc in -1..1, z opacity
uniform mat4 u_viewProj;
out vec3 v_local;
void main() {
  v_local = a_local;
  gl_Position = u_viewProj * vec4(a_position, 1.0);
}
)";

const char* const kShadowFragment = R"(
precision mediump float;
in vec3 v_local;
uniform vec3 u_shadowColour;
out vec4 o_colour;
void main() {
  float r2 = dot(v_local.xy, v_local.xy);
  // A gaussian that reaches exactly zero at the rim: soft, with no visible edge.
  float falloff = max((exp(-2.6 * r2) - 0.0743) / 0.9257, 0.0);
  o_colour = vec4(u_shadowColour, v_local.z * falloff);
}
)";

const char* const kParticleVertex = R"(
layout(location = 0) in vec2 a_corner;        // -0.5..0.5
layout(location = 1) in vec4 a_centreSize;    // world centre, size
layout(location = 2) in vec4 a_colour;
uniform mat4 u_viewProj;
uniform vec3 u_cameraRight;
uniform vec3 u_cameraUp;
out vec2 v_uv;
out vec4 v_colour;
void main() {
  vec3 world = a_centreSize.xyz + (u_cameraRight * a_corner.x + u_cameraUp * a_corner.y) * a_centreSize.w;
  v_uv = a_corner + 0.5;
  v_colour = a_colour;
  gl_Position = u_viewProj * vec4(world, 1.0);
}
)";

const char* const kParticleFragment = R"(
precision mediump float;
in vec2 v_uv;
in vec4 v_colour;
uniform sampler2D u_texture;
out vec4 o_colour;
void main() {
  vec4 sprite = texture(u_texture, v_uv);
  o_colour = vec4(v_colour.rgb * sprite.rgb, v_colour.a * sprite.a);
}
)";

// One triangle covering the surface; the scene's picture spans its on-screen part.
const char* const kUpscaleVertex = R"(
out vec2 v_uv;
void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  v_uv = corner;
  gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kUpscaleFragment = R"(
precision mediump float;
in vec2 v_uv;
uniform sampler2D u_scene;
out vec4 o_colour;
void main() {
  o_colour = texture(u_scene, v_uv);
}
)";

std::string versioned(const char* body, int variant) {
  std::string s = "#version 300 es\n";
  if (variant & kDissolve) s += "#define DISSOLVE 1\n";
  if (variant & kTextured) s += "#define TEXTURED 1\n";
  if (variant & kFog) s += "#define FOG 1\n";
  return s + body;
}

}  // namespace tp::detail
