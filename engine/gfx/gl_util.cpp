/*
 * Compiles and links shader programs and uploads RGBA textures, each held by an object that owns
 * its GL name. A name of 0 means nothing is owned; moves hand the name over and leave 0 behind, so
 * it has one owner. Names from a lost context are dropped without a delete, because the new
 * context may have given the same number to another object.
 */
#include "engine/gfx/gl_util.h"

#include <SDL2/SDL.h>

#include "engine/gfx/picture_file.h"

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

namespace tp {

namespace {
GLuint compileStage(GLenum type, const std::string& source) {
  GLuint s = glCreateShader(type);
  const char* src = source.c_str();
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
    // The reported length counts the closing null; the minimum of one char keeps the buffer valid
    // when there is no log.
    std::string log(static_cast<size_t>(len > 0 ? len : 1), '\0');
    glGetShaderInfoLog(s, len, nullptr, log.data());
    glDeleteShader(s);
    throw std::runtime_error(std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                             " shader failed to compile: " + log);
  }
  return s;
}
}  // namespace

// The destructor doesn't run for a constructor that throws, so each failed compile or link deletes
// what was made before the exception leaves.
ShaderProgram::ShaderProgram(const std::string& vertexSource, const std::string& fragmentSource) {
  GLuint vs = compileStage(GL_VERTEX_SHADER, vertexSource);
  GLuint fs = 0;
  try {
    fs = compileStage(GL_FRAGMENT_SHADER, fragmentSource);
  } catch (...) {
    glDeleteShader(vs);
    throw;
  }
  program_ = glCreateProgram();
  glAttachShader(program_, vs);
  glAttachShader(program_, fs);
  glLinkProgram(program_);
  // A shader still attached is only marked for deletion and goes with the program, so the
  // program's name is all that needs keeping.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetProgramiv(program_, GL_INFO_LOG_LENGTH, &len);
    std::string log(static_cast<size_t>(len > 0 ? len : 1), '\0');
    glGetProgramInfoLog(program_, len, nullptr, log.data());
    glDeleteProgram(program_);
    program_ = 0;
    throw std::runtime_error("shader program failed to link: " + log);
  }
}

ShaderProgram::ShaderProgram(ShaderProgram&& o) noexcept
    : program_(std::exchange(o.program_, 0)), generation_(o.generation_) {}

ShaderProgram& ShaderProgram::operator=(ShaderProgram&& o) noexcept {
  // Without this test a self-move would delete the program and then keep its dead name.
  if (this != &o) {
    if (program_ && !stale()) glDeleteProgram(program_);
    program_ = std::exchange(o.program_, 0);
    generation_ = o.generation_;
  }
  return *this;
}

// Without a current context the context is gone and took its objects with it.
namespace {
bool contextCurrent() {
  return SDL_GL_GetCurrentContext() != nullptr;
}
}  // namespace

// Textures are made and deleted on the GL thread only.
static int liveTextures = 0;

ShaderProgram::~ShaderProgram() {
  if (program_ && contextCurrent() && !stale()) glDeleteProgram(program_);
}

Texture2D::Texture2D(int width, int height, const std::uint8_t* rgba, bool smooth, bool mipmaps)
    : width_(width), height_(height) {
  glGenTextures(1, &texture_);
  if (texture_) ++liveTextures;
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  const GLint mag = smooth ? GL_LINEAR : GL_NEAREST;
  const GLint min = mipmaps ? (smooth ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST) : mag;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  if (!mipmaps) return;
  // The levels are averaged here rather than by glGenerateMipmap: a software
  // rasteriser builds a whole pipeline for its first mipmap pass, which costs
  // far more than the few milliseconds of box filtering.
  std::vector<std::uint8_t> level(rgba, rgba + static_cast<size_t>(width) * height * 4);
  int w = width, h = height;
  // A mipmap filter needs the full chain down to 1 x 1, so the loop goes on until both sides are
  // 1. A 5 x 3 picture gives 2 x 1, then 1 x 1.
  for (GLint n = 1; w > 1 || h > 1; ++n) {
    const int nw = std::max(1, w / 2), nh = std::max(1, h / 2);
    std::vector<std::uint8_t> next(static_cast<size_t>(nw) * nh * 4);
    for (int y = 0; y < nh; ++y) {
      // Each new texel averages a 2 x 2 block. The clamp repeats the single row or column once a
      // side is down to 1. An odd side's last row or column is left out: with h = 5, rows 0 to 3
      // feed the two new rows.
      const int y0 = std::min(2 * y, h - 1), y1 = std::min(2 * y + 1, h - 1);
      for (int x = 0; x < nw; ++x) {
        const int x0 = std::min(2 * x, w - 1), x1 = std::min(2 * x + 1, w - 1);
        for (int c = 0; c < 4; ++c) {
          const auto at = [&](int px, int py) { return level[(static_cast<size_t>(py) * w + px) * 4 + c]; };
          // Adding 2 rounds to the nearest value: a sum of 10 gives 3, not 2. The bytes are added
          // as int, so four of 255 don't overflow.
          next[(static_cast<size_t>(y) * nw + x) * 4 + c] =
              static_cast<std::uint8_t>((at(x0, y0) + at(x1, y0) + at(x0, y1) + at(x1, y1) + 2) / 4);
        }
      }
    }
    glTexImage2D(GL_TEXTURE_2D, n, GL_RGBA8, nw, nh, 0, GL_RGBA, GL_UNSIGNED_BYTE, next.data());
    level = std::move(next);
    w = nw;
    h = nh;
  }
}

std::shared_ptr<Texture2D> Texture2D::fromFile(const std::string& path, bool smooth, bool mipmaps) {
  const PicturePixels picture = readPictureFile(path);
  return std::make_shared<Texture2D>(picture.width, picture.height, picture.rgba.data(), smooth, mipmaps);
}

// The live count stays as it is, since the name only changes hands.
Texture2D::Texture2D(Texture2D&& o) noexcept
    : texture_(std::exchange(o.texture_, 0)), width_(o.width_), height_(o.height_), generation_(o.generation_) {}

Texture2D& Texture2D::operator=(Texture2D&& o) noexcept {
  if (this != &o) {
    if (texture_) {
      // The count drops for a stale name too, although no GL call is made for it.
      --liveTextures;
      if (!stale()) glDeleteTextures(1, &texture_);
    }
    texture_ = std::exchange(o.texture_, 0);
    width_ = o.width_;
    height_ = o.height_;
    generation_ = o.generation_;
  }
  return *this;
}

Texture2D::~Texture2D() {
  if (texture_) --liveTextures;
  if (texture_ && contextCurrent() && !stale()) glDeleteTextures(1, &texture_);
}

int Texture2D::liveCount() {
  return liveTextures;
}

void Texture2D::bind(int unit) const {
  glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
  glBindTexture(GL_TEXTURE_2D, texture_);
}

// Writes level 0 only, and leaves the texture bound on whichever unit is active. The rows of rgba
// must be tightly packed and the rectangle must lie inside the texture.
void Texture2D::update(int x, int y, int w, int h, const std::uint8_t* rgba) {
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

}  // namespace tp
