/*
 * Turns the widgets in draw order into batched quads, then draws those batches with OpenGL ES 3.
 * Build walks the widgets and sends images through Rectangle and text through DrawText; both end
 * in Piece, which applies the turns that CollectTurns left in turns_ and hands the quad to the
 * batcher. Draw reads just the batches and the glyph atlas, so it can run later than Build, but
 * the image textures named in the batches must still exist then. Init has to succeed before either
 * is called.
 */
#include "engine/gl/ui_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/gl/gpu_cache.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {

// One shader source; each UiShade combination compiles only the work its quads need.
const char* kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec3 aShape;
uniform vec2 uScreen;
out vec4 vColor;
#if defined(TEXTURE) || defined(GLYPH)
out vec2 vUv;
#endif
#ifdef ROUND
out vec2 vLocal;
flat out vec3 vShape;
#endif
void main() {
  vColor = aColor;
#if defined(TEXTURE) || defined(GLYPH)
  vUv = aUv;
#endif
#ifdef ROUND
  vLocal = aLocal;
  vShape = aShape;
#endif
  gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// Pixels left at alpha 0 blend to what is under them, so nothing is discarded.
const char* kUiFragment = R"(
precision highp float;
in vec4 vColor;
#if defined(TEXTURE) || defined(GLYPH)
in vec2 vUv;
#endif
#ifdef ROUND
in vec2 vLocal;
flat in vec3 vShape;
#endif
uniform sampler2D uTexture;
uniform sampler2D uFont;
out vec4 fragColor;
void main() {
  vec4 c = vColor;
#ifdef GLYPH
  c.a *= texture(uFont, vUv).r;
#endif
#ifdef TEXTURE
  c *= texture(uTexture, vUv);
#endif
#ifdef ROUND
  // Signed distance to the rounded rectangle, one pixel of soft edge.
  float r = vShape.z;
  vec2 q = abs(vLocal) - (vShape.xy - vec2(r));
  float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
  c.a *= clamp(0.5 - d, 0.0, 1.0);
#endif
  fragColor = c;
}
)";

// The #version line has to come first in a shader, so the defines go between it and the body. Both
// stages must get the same shade, or their in and out variables would not match. Shade 5 (1 + 4),
// for example, defines TEXTURE and ROUND.
std::string WithDefines(uint8_t shade, const char* body) {
  std::string s = "#version 300 es\n";
  if (shade & kShadeTexture) s += "#define TEXTURE\n";
  if (shade & kShadeGlyph) s += "#define GLYPH\n";
  if (shade & kShadeRound) s += "#define ROUND\n";
  return s + body;
}

// The texture coordinate at `t` of the way from a to b, exact at both ends.
float Along(float a, float b, float t) { return t <= 0 ? a : t >= 1 ? b : a + (b - a) * t; }

// The shades quads are drawn with: glyphs are never rounded.
constexpr uint8_t kShades[] = {0, kShadeTexture, kShadeGlyph, kShadeRound, kShadeTexture | kShadeRound};

}  // namespace

std::vector<TextLine> WrapText(FontAtlas& font, FontAtlas::Face face, int pixelSize, const std::string& text,
                               float maxWidth) {
  return WrapText(font.fonts(), face, pixelSize, DecodeUtf8(text), maxWidth);
}

// Each program is stored at the index of its shade bits, which is how Draw finds it; combinations
// outside kShades keep id 0 and must not be queued. On failure the objects made so far stay held
// until Release.
bool UiRenderer::Init(std::string* error) {
  for (uint8_t shade : kShades) {
    const std::string vertex = WithDefines(shade, kUiVertex), fragment = WithDefines(shade, kUiFragment);
    Program& p = programs_[shade];
    p.id = gl::BuildProgram("ui", vertex.c_str(), fragment.c_str(), error);
    if (!p.id) return false;
    p.screen = glGetUniformLocation(p.id, "uScreen");
    glUseProgram(p.id);
    // Samplers hold texture unit numbers: 0 for the image and 2 for the glyph atlas, the units
    // Draw binds. A variant that does not use one has location -1 for it, which glUniform1i
    // ignores.
    glUniform1i(glGetUniformLocation(p.id, "uTexture"), 0);
    glUniform1i(glGetUniformLocation(p.id, "uFont"), 2);
  }
  glUseProgram(0);

  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ebo_);
  glBindVertexArray(vao_);
  for (GLuint loc = 0; loc < 5; ++loc) glEnableVertexAttribArray(loc);
  std::vector<uint16_t> indices(UiBatcher::kMaxQuads * 6);
  // Corners go round the quad, split into triangles 0-1-2 and 0-2-3; quad 1 gives 4,5,6 and 4,6,7.
  // The highest index is 4096 * 4 - 1 = 16383, which fits in 16 bits.
  for (int q = 0; q < UiBatcher::kMaxQuads; ++q) {
    const auto b = static_cast<uint16_t>(q * 4);
    const uint16_t quad[6] = {b, static_cast<uint16_t>(b + 1), static_cast<uint16_t>(b + 2),
                              b, static_cast<uint16_t>(b + 2), static_cast<uint16_t>(b + 3)};
    std::copy(quad, quad + 6, indices.begin() + q * 6);
  }
  // The index buffer binding belongs to the vertex array, so it is made while vao_ is bound; Draw
  // then gets the indices by binding vao_ alone.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint16_t)), indices.data(),
               GL_STATIC_DRAW);
  glBindVertexArray(0);

  auto sampler = [](GLuint& s, GLenum minFilter, GLenum magFilter) {
    glGenSamplers(1, &s);
    glSamplerParameteri(s, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(minFilter));
    glSamplerParameteri(s, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(magFilter));
    glSamplerParameteri(s, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(s, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  };
  sampler(samplerClamp_, GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR);
  sampler(samplerClampNearest_, GL_NEAREST, GL_NEAREST);

  std::string fontError;
  // A missing font does not fail Init: images are still drawn, and fontOk_ keeps the text paths
  // from running.
  fontOk_ = font_.Load(&fontError);
  if (!fontOk_) LogWarning("UI text is not drawn: " + fontError);
  if (gl::CheckError("UiRenderer::Init") != GL_NO_ERROR) {
    if (error) *error = "OpenGL error while setting up the UI renderer";
    return false;
  }
  return true;
}

// Ids are zeroed after deletion, so a second call deletes nothing twice.
void UiRenderer::Release() {
  font_.ReleaseGl();
  for (Program& p : programs_) {
    if (p.id) glDeleteProgram(p.id);
    p = {};
  }
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (ebo_) glDeleteBuffers(1, &ebo_);
  if (samplerClamp_) glDeleteSamplers(1, &samplerClamp_);
  if (samplerClampNearest_) glDeleteSamplers(1, &samplerClampNearest_);
  vao_ = vbo_ = ebo_ = samplerClamp_ = samplerClampNearest_ = 0;
}

// Walks from the widget up to the root and keeps the non-zero rotations, so an empty turns_ means
// upright, which Rectangle and DrawText test for. The order matters: Piece turns a point about the
// widget's own centre first and then about each ancestor's, all taken from the unturned screen
// rectangles.
void UiRenderer::CollectTurns(GameObject& object) {
  turns_.clear();
  for (GameObject* o = &object; o; o = o->parent()) {
    const Widget* w = o->GetComponent<Widget>();
    if (!w || w->rotation == 0) continue;
    const float a = w->rotation * (3.14159265f / 180);
    turns_.push_back({w->screenRect.Center(), std::cos(a), std::sin(a)});
  }
}

// Texture coordinates and the position used for the outline come from the unturned corners; only
// the window position is turned. With a whole 40 wide at x = 100, a piece edge at x = 110 gets a u
// one quarter of the way from uv0 to uv1 and a local x of 110 - 120 = -10. The whole's width and
// height are divisors, so they must not be zero.
void UiRenderer::Piece(const UiBatchKey& key, const Rect& whole, const UiBounds& piece, Vec2 uv0, Vec2 uv1, Color c,
                       float radius) {
  const float hw = whole.width * 0.5f, hh = whole.height * 0.5f;
  const float xs[4] = {piece.x0, piece.x1, piece.x1, piece.x0};
  const float ys[4] = {piece.y0, piece.y0, piece.y1, piece.y1};
  UiVertex quad[4];
  for (int i = 0; i < 4; ++i) {
    float x = xs[i], y = ys[i];
    for (const Turn& t : turns_) {  // y grows downwards, so this turns clockwise
      // At 90 degrees (cos 0, sin 1) a point 10 to the right of the centre lands 10 below it.
      const float dx = x - t.centre.x, dy = y - t.centre.y;
      x = t.centre.x + dx * t.cos - dy * t.sin;
      y = t.centre.y + dx * t.sin + dy * t.cos;
    }
    const float u = Along(uv0.x, uv1.x, (xs[i] - whole.x) / whole.width);
    const float v = Along(uv0.y, uv1.y, (ys[i] - whole.y) / whole.height);
    quad[i] = {x, y, u, v, c.r, c.g, c.b, c.a, xs[i] - (whole.x + hw), ys[i] - (whole.y + hh), hw, hh, radius};
  }
  batcher_.Add(key, quad);
}

void UiRenderer::Rectangle(const Rect& r, Vec2 uv0, Vec2 uv1, Color c, float radius, const GpuTexture* texture) {
  UiBatchKey key;
  if (texture) {
    key.shade = kShadeTexture;
    key.texture = texture->id;
    key.smooth = texture->smooth;
  }
  // A texture may have see-through texels whatever the tint's alpha, so textured quads blend; a
  // plain colour needs it only below alpha 1.
  key.blend = texture || c.a < 1;
  const UiBounds whole{r.x, r.y, r.x + r.width, r.y + r.height};
  if (radius <= 0) return Piece(key, r, whole, uv0, uv1, c, 0);
  UiBatchKey corner = key;
  corner.shade |= kShadeRound;
  corner.blend = true;
  if (!turns_.empty()) return Piece(corner, r, whole, uv0, uv1, c, radius);
  // Upright, only the corner squares need the outline's distance; the rest is plain.
  // Neighbouring pieces share the very same edge coordinates, so no pixel is drawn twice.
  const float left = r.x + radius, top = r.y + radius;
  // Cut lines of a 3 by 3 grid: a width of 100 at x = 0 with radius 20 gives 0, 20, 80, 100. With
  // radius 50 the middle column is empty (50 to 50) and `piece` skips it. The max keeps the lines
  // in order if rounding puts the third before the second.
  const float x[4] = {whole.x0, left, std::max(left, r.x + r.width - radius), whole.x1};
  const float y[4] = {whole.y0, top, std::max(top, r.y + r.height - radius), whole.y1};
  auto piece = [&](const UiBatchKey& k, int x0, int y0, int x1, int y1) {
    if (x[x1] > x[x0] && y[y1] > y[y0]) Piece(k, r, {x[x0], y[y0], x[x1], y[y1]}, uv0, uv1, c, radius);
  };
  // The top strip between the corners, the full-width middle band and the bottom strip; the loop
  // below adds the four corner squares.
  piece(key, 1, 0, 2, 1);
  piece(key, 0, 1, 3, 2);
  piece(key, 1, 2, 2, 3);
  for (int cy : {0, 2})
    for (int cx : {0, 2}) piece(corner, cx, cy, cx + 1, cy + 1);
}

// Expects turns_ to be set for this widget already, as its quads go through Piece like those of an
// image.
void UiRenderer::DrawText(const Text& text, Rect rect, float scale) {
  if (!fontOk_ || text.text.empty() || text.color.a <= 0) return;
  const FontSet& fonts = font_.fonts();
  const TextLayout layout = LayOutText(fonts, text, rect, scale);
  const int size = layout.pixelSize;
  // Upright glyphs sit on whole pixels, texel for pixel: the nearest texel is the same
  // colour as a filtered read, and cheaper.
  UiBatchKey key;
  key.shade = kShadeGlyph;
  key.smooth = !turns_.empty();
  for (const TextLine& line : layout.lines) {
    float pen = line.x;
    for (std::size_t i = 0; i < line.codepoints.size(); ++i) {
      const uint32_t c = line.codepoints[i];
      const FontAtlas::Face face = fonts.FaceFor(layout.face, c);
      // Kerning applies only between neighbours drawn from the same face; a character that falls
      // back to another face breaks the pair.
      if (i > 0 && fonts.FaceFor(layout.face, line.codepoints[i - 1]) == face)
        pen += font_.Kerning(face, size, line.codepoints[i - 1], c);
      const Glyph g = font_.GetGlyph(face, size, c);
      if (!g.empty) {
        // Only the drawn position is rounded; the pen keeps its fraction so errors do not add up.
        // A pen at 10.4 draws from 10, and after an advance of 7.3 it is at 17.7 and draws from
        // 18.
        const float gx = std::round(pen) + g.x0;
        const Rect box{gx, line.baseline + g.y0, g.x1 - g.x0, g.y1 - g.y0};
        Piece(key, box, {box.x, box.y, box.x + box.width, box.y + box.height}, {g.u0, g.v0}, {g.u1, g.v1},
              text.color, 0);
      }
      // Empty glyphs queue no quad but still move the pen.
      pen += g.advance;
    }
  }
}

// The batcher is cleared before the early return, so a frame without widgets leaves Draw nothing
// from the frame before.
void UiRenderer::Build(const UiSystem& ui, GpuCache& cache, RenderStats& stats) {
  batcher_.Clear();
  if (ui.drawOrder().empty()) return;
  if (fontOk_) font_.BeginFrame();

  const float scale = ui.scale();
  // A pressed button's content sinks by a pixel or two.
  const float sink = std::clamp(std::round(1.5f * scale), 1.0f, 2.0f);
  // Looks up the parents for a pressed, interactable button and returns one sink however many are
  // nested. An image passes false, so a button's own background stays put while its children move;
  // text passes true, so a label on the button object itself sinks too.
  auto pressedOffset = [&](GameObject& object, bool includeSelf) {
    for (GameObject* o = includeSelf ? &object : object.parent(); o; o = o->parent()) {
      if (auto* b = o->GetComponent<Button>(); b && b->pressed() && b->interactable) return sink;
    }
    return 0.0f;
  };

  for (Widget* widget : ui.drawOrder()) {
    GameObject& object = widget->gameObject();
    if (!object.activeInHierarchy()) continue;
    Rect rect = widget->screenRect;
    if (rect.width <= 0 || rect.height <= 0) continue;
    // Has to come before Rectangle and DrawText, which read turns_ for this widget.
    CollectTurns(object);
    if (auto* image = object.GetComponent<Image>()) {
      Color color = image->color;
      if (auto* button = object.GetComponent<Button>()) color = color * button->CurrentTint();
      if (color.a > 0) {
        Rect r = rect;
        r.y += pressedOffset(object, false);
        // The radius is held between 0 and half the shorter side: 12 at scale 2 on a 100 x 40
        // rectangle is min(24, 20) = 20, giving fully round ends.
        const float radius = std::min(std::max(image->cornerRadius, 0.0f) * scale, std::min(r.width, r.height) * 0.5f);
        const GpuTexture* tex = nullptr;
        if (image->sprite && image->sprite->texture) {
          tex = &cache.Texture(image->sprite->texture);
          // An image whose texture is not valid falls back to a plain rectangle of its colour.
          if (!tex->valid) tex = nullptr;
        }
        if (tex) Rectangle(r, image->sprite->uvMin, image->sprite->uvMax, color, radius, tex);
        else Rectangle(r, {0, 0}, {0, 0}, color, radius, nullptr);
      }
    }
    // Queued after the image, so a widget that has both shows its text on top.
    if (auto* text = object.GetComponent<Text>()) {
      Rect r = rect;
      r.y += pressedOffset(object, true);
      DrawText(*text, r, scale);
    }
  }
  turns_.clear();
  for (const UiBatcher::Batch& b : batcher_.batches()) {
    stats.drawCalls++;
    stats.triangles += static_cast<long long>(b.vertices.size() / 4) * 2;
  }
}

void UiRenderer::Draw(int width, int height) {
  const auto batches = batcher_.batches();
  if (batches.empty()) return;
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_FALSE);
  // Alpha has its own source factor of one so that coverage adds up: 0.5 drawn over an opaque
  // pixel leaves 0.5 + 1 * 0.5 = 1, where the colour's factors would leave 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glBindVertexArray(vao_);
  // The glyphs baked this frame go up before the quads that show them.
  glActiveTexture(GL_TEXTURE2);
  glBindTexture(GL_TEXTURE_2D, fontOk_ ? font_.UploadTexture() : 0);
  glActiveTexture(GL_TEXTURE0);
  std::size_t total = 0;
  for (const UiBatcher::Batch& b : batches) total += b.vertices.size();
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // Allocating with no data gives the buffer fresh storage for the frame, so the driver need not
  // wait for earlier draws still reading the old one. The batches are then packed end to end, in
  // the order they are drawn.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(total * sizeof(UiVertex)), nullptr, GL_STREAM_DRAW);
  std::size_t first = 0;
  for (const UiBatcher::Batch& b : batches) {
    const auto bytes = static_cast<GLsizeiptr>(b.vertices.size() * sizeof(UiVertex));
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(first * sizeof(UiVertex)), bytes, b.vertices.data());
    first += b.vertices.size();
  }

  const Program* current = nullptr;
  // Mirrors the GL blend state, so it must agree with the glEnable below before the loop starts.
  bool blending = true;
  glEnable(GL_BLEND);
  first = 0;
  for (const UiBatcher::Batch& b : batches) {
    const Program& program = programs_[b.key.shade];
    if (&program != current) {
      current = &program;
      glUseProgram(program.id);
      // Uniforms belong to the program, so the screen size is set again at each switch.
      glUniform2f(program.screen, static_cast<float>(width), static_cast<float>(height));
    }
    if (b.key.blend != blending) {
      blending = b.key.blend;
      if (blending) glEnable(GL_BLEND); else glDisable(GL_BLEND);
    }
    if (b.key.shade & kShadeTexture) {
      glBindTexture(GL_TEXTURE_2D, b.key.texture);
      glBindSampler(0, b.key.smooth ? samplerClamp_ : samplerClampNearest_);
    }
    // Sampler 0 means none is bound, which leaves the atlas texture's own filtering in force.
    if (b.key.shade & kShadeGlyph) glBindSampler(2, b.key.smooth ? 0 : samplerClampNearest_);
    const std::size_t base = first * sizeof(UiVertex);
    // The indices start from 0 for every batch, so the attribute pointers are moved to the batch's
    // first vertex instead. After a batch of 10 quads, first is 40 and base is 40 * 52 = 2080
    // bytes. The pointers refer to the buffer bound to GL_ARRAY_BUFFER, so vbo_ must still be
    // bound here.
    auto attrib = [&](GLuint loc, GLint n, std::size_t offset) {
      glVertexAttribPointer(loc, n, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(base + offset));
    };
    attrib(0, 2, offsetof(UiVertex, x));
    attrib(1, 2, offsetof(UiVertex, u));
    attrib(2, 4, offsetof(UiVertex, r));
    attrib(3, 2, offsetof(UiVertex, lx));
    attrib(4, 3, offsetof(UiVertex, hw));
    const auto quads = static_cast<GLsizei>(b.vertices.size() / 4);
    glDrawElements(GL_TRIANGLES, quads * 6, GL_UNSIGNED_SHORT, nullptr);
    first += b.vertices.size();
  }
  // A sampler left bound would override the filtering and wrapping of whatever texture is next
  // used on that unit.
  glBindSampler(0, 0);
  glBindSampler(2, 0);
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
}

}  // namespace engine
