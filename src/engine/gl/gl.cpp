/*
 * Wraps the OpenGL calls for building shader programs, reporting errors, looking up extensions and
 * making offscreen render targets. BuildProgram compiles both stages through Compile, links them
 * and passes the driver's log back through `error`. MakeRenderTarget and FreeRenderTarget work as
 * a pair on the same struct, and a failed build cleans up through the same free path. All of it
 * needs a current GL context.
 */
#include "engine/gl/gl.h"

#include <cstdio>
#include <cstring>
#include <set>
#include <vector>

#include "engine/log.h"

namespace engine::gl {
namespace {

// What the driver said about a shader or a program that failed (`getiv`, `getLog`: the
// shader's or the program's pair of queries).
template <class GetIv, class GetLog>
std::string InfoLog(GLuint object, GetIv getiv, GetLog getLog) {
  GLint length = 0;
  getiv(object, GL_INFO_LOG_LENGTH, &length);
  // The spare zeroed byte keeps the text terminated whatever the driver writes; a length of 0
  // gives an empty string.
  std::vector<char> log(static_cast<std::size_t>(length > 0 ? length : 1) + 1, '\0');
  getLog(object, length, nullptr, log.data());
  return log.data();
}

GLuint Compile(const char* name, GLenum type, const char* source, std::string* error) {
  GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return shader;
  // `error` may be null, in which case the caller learns of the failure only from the 0, which is
  // never a valid shader name.
  if (error) {
    *error = std::string("shader '") + name + "' (" + (type == GL_VERTEX_SHADER ? "vertex" : "fragment") +
             ") does not compile: " + InfoLog(shader, glGetShaderiv, glGetShaderInfoLog);
  }
  glDeleteShader(shader);
  return 0;
}

}  // namespace

GLuint BuildProgram(const char* name, const char* vertexSource, const char* fragmentSource, std::string* error) {
  GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource, error);
  if (!vs) return 0;
  GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource, error);
  if (!fs) {
    // The vertex shader already exists here and would leak without this.
    glDeleteShader(vs);
    return 0;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // GL only flags attached shaders for deletion, so the program keeps them for as long as it needs
  // them.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok == GL_TRUE) return program;
  if (error) *error = std::string("shader program '") + name + "' does not link: " + InfoLog(program, glGetProgramiv, glGetProgramInfoLog);
  glDeleteProgram(program);
  return 0;
}

GLenum CheckError(const char* where) {
  // Holds the places already logged, so an error that repeats each frame gives one log line; the
  // code is still returned each time.
  static std::set<std::string> reported;
  GLenum first = GL_NO_ERROR;
  // GL can hold several error flags, and each call clears one. Reading until none is left keeps
  // old errors from being blamed on the next place checked; the first one read is reported.
  for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError()) {
    if (first == GL_NO_ERROR) first = e;
  }
  if (first != GL_NO_ERROR && reported.insert(where).second) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%04x", first);
    LogError(std::string("OpenGL error ") + code + " in " + where);
  }
  return first;
}

bool HasExtension(const char* name) {
  GLint count = 0;
  glGetIntegerv(GL_NUM_EXTENSIONS, &count);
  for (GLint i = 0; i < count; ++i) {
    const char* ext = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
    // Compares whole names, so an extension whose name merely starts with `name` does not count.
    if (ext && std::strcmp(ext, name) == 0) return true;
  }
  return false;
}

// The names in `target` are overwritten, so a target in use must be freed first. With `sampled`
// on, `samples` should be 0: the texture has a single sample, and a multisampled depth buffer
// beside it makes the framebuffer incomplete. On success the new framebuffer stays bound.
bool MakeRenderTarget(int width, int height, int samples, RenderTarget& target, bool sampled) {
  glGenFramebuffers(1, &target.fbo);
  glGenRenderbuffers(1, &target.depth);
  auto storage = [&](GLuint buffer, GLenum format) {
    glBindRenderbuffer(GL_RENDERBUFFER, buffer);
    if (samples > 0)
      glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
    else
      glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
  };
  storage(target.depth, GL_DEPTH24_STENCIL8);
  glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
  if (sampled) {
    glGenTextures(1, &target.texture);
    glBindTexture(GL_TEXTURE_2D, target.texture);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, width, height);
    // Nearest filtering hands shaders the stored texels unblended, and clamping makes reads past
    // the border repeat the edge texels.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.texture, 0);
  } else {
    glGenRenderbuffers(1, &target.color);
    storage(target.color, GL_RGBA8);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, target.color);
  }
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  // One buffer serves both depth and stencil, matching its packed 24 + 8 bit format.
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, target.depth);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) return true;
  // Deletes the partly built objects; deleting the bound framebuffer also puts the binding back to
  // the default one.
  FreeRenderTarget(target);
  return false;
}

void FreeRenderTarget(RenderTarget& target) {
  if (target.fbo) glDeleteFramebuffers(1, &target.fbo);
  if (target.color) glDeleteRenderbuffers(1, &target.color);
  if (target.texture) glDeleteTextures(1, &target.texture);
  if (target.depth) glDeleteRenderbuffers(1, &target.depth);
  // Clearing the names lets the struct be freed again without effect or reused for a new target.
  target = {};
}

}  // namespace engine::gl
