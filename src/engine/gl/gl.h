#pragma once
// OpenGL ES 3.0 for the GL renderer: the one header the drawing code includes, and a few
// small helpers. Only ES 3.0 calls and GLSL ES 300 shaders are used, so the same code
// runs on Mesa (Linux) and on Android phones.
#include <GLES3/gl3.h>

#include <string>

namespace engine::gl {

// Compiles and links a program from GLSL ES 300 sources; 0 with the compiler's log in
// `error` on failure.
GLuint BuildProgram(const char* name, const char* vertexSource, const char* fragmentSource, std::string* error);

// Drains glGetError; returns the first error seen (GL_NO_ERROR when none) and logs it
// once per call site label.
GLenum CheckError(const char* where);

bool HasExtension(const char* name);

// A framebuffer with a colour (RGBA8) and a depth-and-stencil renderbuffer, multisampled
// when `samples` > 0. Its colour is a renderbuffer (`color`), or where `sampled` a
// texture (`texture`, read unfiltered and clamped at its edges) that a later pass can read.
struct RenderTarget {
  GLuint fbo = 0, color = 0, texture = 0, depth = 0;
};
// False, with nothing left made, when the driver cannot complete it.
bool MakeRenderTarget(int width, int height, int samples, RenderTarget& target, bool sampled = false);
void FreeRenderTarget(RenderTarget& target);

}  // namespace engine::gl
