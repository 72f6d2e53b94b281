#include "engine/gl/fxaa_pass.h"

#include "engine/log.h"

namespace engine {
namespace {

// One triangle that covers the screen, made from the vertex index alone.
const char* kVertex = R"(#version 300 es
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Five unfiltered reads a pixel (a software renderer's filtered reads cost several
// times as much), through the sampler, which keeps them inside the picture at its edges
// for less than clamping each address by hand. Where the brightness jumps, the pixel is
// blended towards the neighbour across the edge by how much it stands out from its four
// neighbours.
const char* kSameSizeFragment = R"(#version 300 es
precision highp float;
uniform sampler2D uScene;
out vec4 fragColor;
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
  vec2 uv = gl_FragCoord.xy / vec2(textureSize(uScene, 0));
  vec3 cm = texture(uScene, uv).rgb;
  vec3 cn = textureOffset(uScene, uv, ivec2(0, 1)).rgb;
  vec3 cs = textureOffset(uScene, uv, ivec2(0, -1)).rgb;
  vec3 ce = textureOffset(uScene, uv, ivec2(1, 0)).rgb;
  vec3 cw = textureOffset(uScene, uv, ivec2(-1, 0)).rgb;
  float m = Luma(cm), n = Luma(cn), s = Luma(cs), e = Luma(ce), w = Luma(cw);
  float lo = min(m, min(min(n, s), min(e, w)));
  float hi = max(m, max(max(n, s), max(e, w)));
  float range = hi - lo;
  // How far the pixel stands out from the mean of its neighbours, 0..1.
  float stand = clamp(abs(0.25 * (n + s + e + w) - m) / max(range, 1e-4), 0.0, 1.0);
  float amount = range < max(0.04, hi * 0.125) ? 0.0 : stand * stand * 0.5;
  // A horizontal edge (brightness changes up and down) blends with the steeper of north
  // and south; a vertical one with east or west.
  bool horizontal = abs(n + s - 2.0 * m) >= abs(e + w - 2.0 * m);
  vec3 across = horizontal ? (abs(n - m) >= abs(s - m) ? cn : cs) : (abs(e - m) >= abs(w - m) ? ce : cw);
  fragColor = vec4(mix(cm, across, amount), 1.0);
}
)";

// Stretching a smaller picture: the four texels around the pixel, read unfiltered (one
// filtered read costs about as much as all four), blended by hand. Across an edge the
// blend stays as it is; along it, it evens out towards the middle of the two texels, so
// the edge's stair steps blur while it stays as sharp as a plain stretch across.
const char* kStretchingFragment = R"(
precision highp float;
uniform sampler2D uScene;
uniform vec2 uStep;  // picture texels per frame pixel
out vec4 fragColor;
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
  vec2 p = gl_FragCoord.xy * uStep - 0.5;  // texel centres at whole numbers
  vec2 base = floor(p), f = p - base;
  vec2 uv = (base + 0.5) / vec2(textureSize(uScene, 0));
  vec3 a = texture(uScene, uv).rgb, b = textureOffset(uScene, uv, ivec2(1, 0)).rgb;
  vec3 c = textureOffset(uScene, uv, ivec2(0, 1)).rgb, d = textureOffset(uScene, uv, ivec2(1, 1)).rgb;
#if SMOOTH
  float la = Luma(a), lb = Luma(b), lc = Luma(c), ld = Luma(d);
  float range = max(max(la, lb), max(lc, ld)) - min(min(la, lb), min(lc, ld));
  vec2 slope = abs(vec2((lb + ld) - (la + lc), (lc + ld) - (la + lb)));
  float edge = clamp((range - 0.04) * 6.0, 0.0, 1.0);
  f = mix(f, vec2(0.5), edge * slope.yx / max(slope.x + slope.y, 1e-4));
#endif
  fragColor = vec4(mix(mix(a, b, f.x), mix(c, d, f.x), f.y), 1.0);
}
)";

}  // namespace

bool FxaaPass::Init(std::string* error) {
  sameSize_ = gl::BuildProgram("fxaa", kVertex, kSameSizeFragment, error);
  const std::string smooth = std::string("#version 300 es\n#define SMOOTH 1\n") + kStretchingFragment;
  const std::string plain = std::string("#version 300 es\n#define SMOOTH 0\n") + kStretchingFragment;
  stretching_ = sameSize_ ? gl::BuildProgram("fxaa stretching", kVertex, smooth.c_str(), error) : 0;
  plainStretching_ = stretching_ ? gl::BuildProgram("plain stretching", kVertex, plain.c_str(), error) : 0;
  if (!plainStretching_) return false;
  glUseProgram(sameSize_);
  glUniform1i(glGetUniformLocation(sameSize_, "uScene"), 0);
  glUseProgram(stretching_);
  glUniform1i(glGetUniformLocation(stretching_, "uScene"), 0);
  step_ = glGetUniformLocation(stretching_, "uStep");
  glUseProgram(plainStretching_);
  glUniform1i(glGetUniformLocation(plainStretching_, "uScene"), 0);
  plainStep_ = glGetUniformLocation(plainStretching_, "uStep");
  glUseProgram(0);
  glGenVertexArrays(1, &vao_);
  return true;
}

void FxaaPass::Release() {
  FreeTarget();
  if (sameSize_) glDeleteProgram(sameSize_);
  if (stretching_) glDeleteProgram(stretching_);
  if (plainStretching_) glDeleteProgram(plainStretching_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
  sameSize_ = stretching_ = plainStretching_ = vao_ = 0;
}

void FxaaPass::FreeTarget() {
  gl::FreeRenderTarget(target_);
  width_ = height_ = 0;
}

GLuint FxaaPass::Target(int width, int height) {
  if (target_.fbo && width == width_ && height == height_) return target_.fbo;
  FreeTarget();
  if (!gl::MakeRenderTarget(width, height, 0, target_, true)) {
    LogWarning("edge-smoothing framebuffer is incomplete; drawing without anti-aliasing");
    return 0;
  }
  width_ = width;
  height_ = height;
  return target_.fbo;
}

void FxaaPass::Apply(GLuint fbo, int width, int height, bool smooth) {
  const GLenum depth = GL_DEPTH_STENCIL_ATTACHMENT;
  glBindFramebuffer(GL_FRAMEBUFFER, target_.fbo);
  glInvalidateFramebuffer(GL_FRAMEBUFFER, 1, &depth);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_FALSE);
  const bool stretch = width != width_ || height != height_;
  const GLuint program = !stretch ? sameSize_ : smooth ? stretching_ : plainStretching_;
  glUseProgram(program);
  if (stretch) {
    glUniform2f(smooth ? step_ : plainStep_, static_cast<float>(width_) / static_cast<float>(width),
                static_cast<float>(height_) / static_cast<float>(height));
  }
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, target_.texture);
  glBindSampler(0, 0);
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
}

}  // namespace engine
