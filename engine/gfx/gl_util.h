#pragma once
// Small OpenGL ES 3.0 helpers shared by the 3D renderer and the UI pass:
// shader programs and textures. Call only with a current GL context.
//
// Each GL object remembers the context generation it was made in
// (platform::graphicsGeneration): once the context has come back from a loss,
// its owner makes it again, and the old name is never deleted.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/platform/gl.h"
#include "engine/platform/platform.h"

namespace tp {

class ShaderProgram {
 public:
  ShaderProgram() = default;
  // Throws std::runtime_error with the compiler's log when a stage fails.
  ShaderProgram(const std::string& vertexSource, const std::string& fragmentSource);
  ShaderProgram(ShaderProgram&& o) noexcept;
  ShaderProgram& operator=(ShaderProgram&& o) noexcept;
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;
  ~ShaderProgram();

  GLuint id() const { return program_; }
  // Made in a context that has since been lost: nothing to use or delete.
  bool stale() const { return generation_ != platform::graphicsGeneration(); }
  void use() const { glUseProgram(program_); }
  GLint uniform(const char* name) const { return glGetUniformLocation(program_, name); }

 private:
  GLuint program_ = 0;
  unsigned generation_ = platform::graphicsGeneration();
};

class Texture2D {
 public:
  Texture2D() = default;
  // rgba: width x height x 4 bytes, rows top to bottom as in a picture file.
  Texture2D(int width, int height, const std::uint8_t* rgba, bool smooth = true, bool mipmaps = false);
  // Loads a PNG; throws std::runtime_error naming the file when it cannot be read.
  static std::shared_ptr<Texture2D> fromFile(const std::string& path, bool smooth = true, bool mipmaps = false);
  Texture2D(Texture2D&& o) noexcept;
  Texture2D& operator=(Texture2D&& o) noexcept;
  Texture2D(const Texture2D&) = delete;
  Texture2D& operator=(const Texture2D&) = delete;
  ~Texture2D();

  GLuint id() const { return texture_; }
  // Made in a context that has since been lost: its owner makes it again.
  bool stale() const { return generation_ != platform::graphicsGeneration(); }
  int width() const { return width_; }
  int height() const { return height_; }
  void bind(int unit = 0) const;
  // Replaces a rectangle of the texture (glyph atlases).
  void update(int x, int y, int w, int h, const std::uint8_t* rgba);
  // GL textures made and not yet deleted, for soak checks.
  static int liveCount();

 private:
  GLuint texture_ = 0;
  int width_ = 0;
  int height_ = 0;
  unsigned generation_ = platform::graphicsGeneration();
};

}  // namespace tp
