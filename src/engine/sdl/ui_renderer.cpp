/*
 * Turns the UI's widgets into textured quads and draws them in batches with a single shader
 * program. Draw() sets the GL state and walks the draw order; images go straight to Quad(), while
 * text is first broken into lines by WrapText() and then sent glyph by glyph. Quad() appends to a
 * shared vertex list, which Flush() draws when the sprite texture changes, the list is full or the
 * walk ends. Init() must succeed before Draw(), and both need the GL context.
 */
#include "engine/sdl/ui_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/sdl/gpu_cache.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {

// 4096 quads have 16384 vertices, so the highest index, 16383, fits in 16 bits.
constexpr int kMaxQuads = 4096;  // per batch: 16-bit indices

// Maps pixels with y down to clip space with y up: on a 1280x720 screen the point (640, 180)
// becomes (0, 0.5). aShape and aMode are the same at all four corners of a quad, so they are
// passed flat.
const char* kUiVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec3 aShape;
layout(location = 5) in float aMode;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
flat out vec3 vShape;
flat out float vMode;
void main() {
  vUv = aUv;
  vColor = aColor;
  vLocal = aLocal;
  vShape = aShape;
  vMode = aMode;
  gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// The mode picks the source: 0 plain colour, 1 sprite, 2 glyph coverage from the red channel. For
// a half size of 50x20 and radius 10, the middle of the right edge (50, 0) gives d = 0 and half
// alpha, while the corner (50, 20) gives d = 4.1 and is discarded.
const char* kUiFragment = R"(#version 300 es
precision highp float;
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
flat in vec3 vShape;
flat in float vMode;
uniform sampler2D uTexture;
uniform sampler2D uFont;
out vec4 fragColor;
void main() {
  vec4 c = vColor;
  if (vMode > 1.5) {
    c.a *= texture(uFont, vUv).r;
  } else if (vMode > 0.5) {
    c *= texture(uTexture, vUv);
  }
  float r = vShape.z;
  if (r > 0.0) {
    // Signed distance to the rounded rectangle, one pixel of soft edge.
    vec2 q = abs(vLocal) - (vShape.xy - vec2(r));
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
    c.a *= clamp(0.5 - d, 0.0, 1.0);
  }
  if (c.a <= 0.0) discard;
  fragColor = c;
}
)";

// Widths of code point runs at one size, kerning included.
struct Measurer {
  FontAtlas& font;
  FontAtlas::Face face;
  int size;
  // Kerning depends on neighbours, so a joined run can differ in width from the sum of its parts;
  // WrapText therefore measures whole candidates.
  float Width(const std::vector<uint32_t>& cps) const {
    float w = 0;
    for (std::size_t i = 0; i < cps.size(); ++i) {
      if (i > 0) w += font.Kerning(face, size, cps[i - 1], cps[i]);
      w += font.GetGlyph(face, size, cps[i]).advance;
    }
    return w;
  }
};

void TrimTrailingSpaces(std::vector<uint32_t>& cps) {
  while (!cps.empty() && cps.back() == ' ') cps.pop_back();
}

}  // namespace

// Fills lines greedily, one paragraph at a time: each word joins the current line if the result
// still fits, otherwise it starts the next one and the spaces before it are dropped.
std::vector<TextLine> WrapText(FontAtlas& font, FontAtlas::Face face, int pixelSize, const std::string& text,
                               float maxWidth) {
  Measurer m{font, face, pixelSize};
  // A width below one pixel turns wrapping off instead of putting every character on its own line.
  const bool wrap = maxWidth >= 1.0f;
  // Half a pixel of slack keeps a line whole when it is too wide only by a fraction.
  const float limit = maxWidth + 0.5f;
  std::vector<TextLine> lines;
  auto push = [&](std::vector<uint32_t> cps) {
    TextLine line;
    line.codepoints = std::move(cps);
    line.width = m.Width(line.codepoints);
    lines.push_back(std::move(line));
  };

  std::vector<uint32_t> all = DecodeUtf8(text);
  // Starting with one paragraph means empty text still yields one empty line, and "a\n\nb" yields
  // three lines.
  std::vector<std::vector<uint32_t>> paragraphs(1);
  for (uint32_t c : all) {
    if (c == '\n') {
      paragraphs.emplace_back();
    } else if (c != '\r') {
      paragraphs.back().push_back(c == '\t' ? ' ' : c);
    }
  }

  for (const auto& para : paragraphs) {
    if (!wrap) {
      push(para);
      continue;
    }
    std::vector<uint32_t> cur;
    std::vector<uint32_t> spaces;
    bool paragraphStart = true;
    std::size_t i = 0;
    while (i < para.size()) {
      if (para[i] == ' ') {
        spaces.push_back(' ');
        ++i;
        continue;
      }
      std::vector<uint32_t> word;
      while (i < para.size() && para[i] != ' ') word.push_back(para[i++]);
      std::vector<uint32_t> candidate = cur;
      // Spaces that open a paragraph are kept as indentation.
      if (!cur.empty() || paragraphStart) candidate.insert(candidate.end(), spaces.begin(), spaces.end());
      candidate.insert(candidate.end(), word.begin(), word.end());
      spaces.clear();
      paragraphStart = false;
      // An empty line takes the word whatever its width; the loop below then splits it if needed.
      if (cur.empty() || m.Width(candidate) <= limit) {
        cur = std::move(candidate);
      } else {
        TrimTrailingSpaces(cur);
        push(std::move(cur));
        cur = word;
      }
      // A word wider than the line on its own breaks between characters.
      while (m.Width(cur) > limit && cur.size() > 1) {
        // At least one character is taken per line, so the loop ends even when a single glyph is
        // wider than the limit. With 10-pixel characters, no kerning and maxWidth 35, "abcdefgh"
        // becomes "abc", "def" and "gh".
        std::size_t fit = 1;
        while (fit < cur.size() &&
               m.Width(std::vector<uint32_t>(cur.begin(), cur.begin() + static_cast<long>(fit) + 1)) <= limit)
          ++fit;
        push(std::vector<uint32_t>(cur.begin(), cur.begin() + static_cast<long>(fit)));
        cur.erase(cur.begin(), cur.begin() + static_cast<long>(fit));
        while (!cur.empty() && cur.front() == ' ') cur.erase(cur.begin());
      }
    }
    // A paragraph made only of spaces keeps them; spaces after the last word are dropped.
    if (cur.empty() && !spaces.empty() && paragraphStart) cur = spaces;
    push(std::move(cur));
  }
  return lines;
}

// Fails on a shader or GL error, but a font that can't be loaded only costs the text: images are
// still drawn.
bool UiRenderer::Init(std::string* error) {
  program_ = gl::BuildProgram("ui", kUiVertex, kUiFragment, error);
  if (!program_) return false;
  uScreen_ = glGetUniformLocation(program_, "uScreen");
  uTexture_ = glGetUniformLocation(program_, "uTexture");
  uFont_ = glGetUniformLocation(program_, "uFont");
  glUseProgram(program_);
  // These unit numbers must match the ones Flush() binds to: sprites on 0, the font on 2.
  glUniform1i(uTexture_, 0);
  glUniform1i(uFont_, 2);
  glUseProgram(0);

  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ebo_);
  // The vertex array records the attribute pointers and the index buffer binding, so it has to be
  // bound during this setup and unbound afterwards.
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const GLsizei stride = sizeof(Vertex);
  auto attrib = [&](GLuint loc, GLint n, std::size_t offset) {
    glEnableVertexAttribArray(loc);
    glVertexAttribPointer(loc, n, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
  };
  attrib(0, 2, offsetof(Vertex, x));
  attrib(1, 2, offsetof(Vertex, u));
  attrib(2, 4, offsetof(Vertex, r));
  attrib(3, 2, offsetof(Vertex, lx));
  attrib(4, 3, offsetof(Vertex, hw));
  attrib(5, 1, offsetof(Vertex, mode));
  // The indices never change, so they are built once for a full batch. Quad 1, for example, gets
  // 4, 5, 6 and 4, 6, 7.
  std::vector<uint16_t> indices(kMaxQuads * 6);
  for (int q = 0; q < kMaxQuads; ++q) {
    const auto b = static_cast<uint16_t>(q * 4);
    const uint16_t quad[6] = {b, static_cast<uint16_t>(b + 1), static_cast<uint16_t>(b + 2),
                              b, static_cast<uint16_t>(b + 2), static_cast<uint16_t>(b + 3)};
    std::copy(quad, quad + 6, indices.begin() + q * 6);
  }
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint16_t)), indices.data(),
               GL_STATIC_DRAW);
  glBindVertexArray(0);

  // A bound sampler overrides the texture's own filter and wrap settings. Clamping keeps a
  // sprite's edge from blending with the opposite side.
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
  fontOk_ = font_.Load(&fontError);
  if (!fontOk_) LogWarning("UI text is not drawn: " + fontError);
  if (gl::CheckError("UiRenderer::Init") != GL_NO_ERROR) {
    if (error) *error = "OpenGL error while setting up the UI renderer";
    return false;
  }
  return true;
}

void UiRenderer::Release() {
  font_.ReleaseGl();
  if (program_) glDeleteProgram(program_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (ebo_) glDeleteBuffers(1, &ebo_);
  if (samplerClamp_) glDeleteSamplers(1, &samplerClamp_);
  if (samplerClampNearest_) glDeleteSamplers(1, &samplerClampNearest_);
  // Zeroed names make a second call skip the deletions here.
  program_ = vao_ = vbo_ = ebo_ = samplerClamp_ = samplerClampNearest_ = 0;
}

// The order matters: each centre comes from the unturned layout, so a widget's own turn has to be
// applied before its parent's turn carries it along.
void UiRenderer::CollectTurns(GameObject& object) {
  turns_.clear();
  for (GameObject* o = &object; o; o = o->parent()) {
    const Widget* w = o->GetComponent<Widget>();
    if (!w || w->rotation == 0) continue;
    const float a = w->rotation * (3.14159265f / 180);
    turns_.push_back({w->screenRect.Center(), std::cos(a), std::sin(a)});
  }
}

void UiRenderer::Quad(const Rect& r, Vec2 uv0, Vec2 uv1, Color c, float radius, float mode) {
  // Makes room for four more vertices. The batch texture stays as it is, so the same run simply
  // continues in a new draw call.
  if (vertices_.size() + 4 > static_cast<std::size_t>(kMaxQuads) * 4) Flush(*stats_);
  const float hw = r.width * 0.5f, hh = r.height * 0.5f;
  const float xs[4] = {r.x, r.x + r.width, r.x + r.width, r.x};
  const float ys[4] = {r.y, r.y, r.y + r.height, r.y + r.height};
  const float us[4] = {uv0.x, uv1.x, uv1.x, uv0.x};
  const float vs[4] = {uv0.y, uv0.y, uv1.y, uv1.y};
  for (int i = 0; i < 4; ++i) {
    float x = xs[i], y = ys[i];
    for (const Turn& t : turns_) {  // y grows downwards, so this turns clockwise
      const float dx = x - t.centre.x, dy = y - t.centre.y;
      // A 90 degree turn about (100, 100) takes the corner (110, 100) to (100, 110), from the
      // right of the centre to below it.
      x = t.centre.x + dx * t.cos - dy * t.sin;
      y = t.centre.y + dx * t.sin + dy * t.cos;
    }
    // The local position comes from the unturned corners, so the shader's rounded corners turn
    // with the quad.
    vertices_.push_back({x, y, us[i], vs[i], c.r, c.g, c.b, c.a, xs[i] - (r.x + hw), ys[i] - (r.y + hh), hw, hh,
                         radius, mode});
  }
}

void UiRenderer::Flush(RenderStats& stats) {
  if (vertices_.empty()) return;
  // The glyphs baked so far go up before the quads that show them.
  glActiveTexture(GL_TEXTURE2);
  glBindTexture(GL_TEXTURE_2D, fontOk_ ? font_.UploadTexture() : 0);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // Replacing the whole buffer lets the driver supply new storage instead of waiting for draws
  // that still read the old one.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
               GL_STREAM_DRAW);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, batchTexture_);
  glBindSampler(0, batchSmooth_ ? samplerClamp_ : samplerClampNearest_);
  const auto quads = static_cast<GLsizei>(vertices_.size() / 4);
  glDrawElements(GL_TRIANGLES, quads * 6, GL_UNSIGNED_SHORT, nullptr);
  stats.drawCalls++;
  stats.triangles += quads * 2;
  vertices_.clear();
}

// Centres the block of lines vertically in the rectangle; a block taller than the rectangle sticks
// out equally above and below. Nothing is clipped.
void UiRenderer::DrawText(const Text& text, Rect rect, float scale) {
  if (!fontOk_ || text.text.empty() || text.color.a <= 0) return;
  const int size = std::max(1, static_cast<int>(std::lround(text.fontSize * scale)));
  const FontAtlas::Face face = text.bold ? FontAtlas::kBold : FontAtlas::kRegular;
  std::vector<TextLine> lines = WrapText(font_, face, size, text.text, rect.width);
  const FontMetrics metrics = font_.Metrics(face, size);
  const float blockHeight = metrics.lineHeight * static_cast<float>(lines.size());
  const float top = rect.y + (rect.height - blockHeight) * 0.5f;
  // Distance from a line's top to its baseline, with the spare height split evenly: line height
  // 24, ascent 15 and descent 5 give 17.
  const float inLine = (metrics.lineHeight - (metrics.ascent + metrics.descent)) * 0.5f + metrics.ascent;
  for (std::size_t li = 0; li < lines.size(); ++li) {
    const TextLine& line = lines[li];
    float x = rect.x;
    if (text.align == TextAlign::Center) x = rect.x + (rect.width - line.width) * 0.5f;
    if (text.align == TextAlign::Right) x = rect.x + rect.width - line.width;
    const float baseline = std::round(top + metrics.lineHeight * static_cast<float>(li) + inLine);
    float pen = std::round(x);
    for (std::size_t i = 0; i < line.codepoints.size(); ++i) {
      if (i > 0) pen += font_.Kerning(face, size, line.codepoints[i - 1], line.codepoints[i]);
      const Glyph g = font_.GetGlyph(face, size, line.codepoints[i]);
      if (!g.empty) {
        // Only the drawn position is rounded, while the pen keeps its fraction, so errors don't
        // add up. An advance of 7.4 from 10 draws at 10, 17 and 25.
        const float gx = std::round(pen) + g.x0;
        // Glyphs read the font unit, not the batch's sprite texture, so text never forces a flush
        // by changing texture.
        Quad({gx, baseline + g.y0, g.x1 - g.x0, g.y1 - g.y0}, {g.u0, g.v0}, {g.u1, g.v1}, text.color, 0, 2);
      }
      pen += g.advance;
    }
  }
}

void UiRenderer::Draw(const UiSystem& ui, int width, int height, GpuCache& cache, RenderStats& stats) {
  if (ui.drawOrder().empty()) return;
  if (fontOk_) font_.BeginFrame();
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  // The separate alpha factors keep an opaque target opaque: drawing alpha 0.5 over 1 gives 0.5 +
  // 1 x 0.5 = 1.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(program_);
  glUniform2f(uScreen_, static_cast<float>(width), static_cast<float>(height));
  glBindVertexArray(vao_);
  batchTexture_ = 0;
  batchSmooth_ = true;
  vertices_.clear();
  // Quad() may need to flush in the middle of a widget and reports its draw call through this
  // pointer.
  stats_ = &stats;

  const float scale = ui.scale();
  // A pressed button's content sinks by a pixel or two.
  const float sink = std::clamp(std::round(1.5f * scale), 1.0f, 2.0f);
  // Looks up the hierarchy for a pressed, interactable button. Images leave themselves out, so the
  // button's own background stays put while its child images and text move; text on the button's
  // own object moves too.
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
    // Must come before the widget's quads, since Quad() applies whatever turns are stored.
    CollectTurns(object);
    if (auto* image = object.GetComponent<Image>()) {
      Color color = image->color;
      if (auto* button = object.GetComponent<Button>()) color = color * button->CurrentTint();
      if (color.a > 0) {
        Rect r = rect;
        r.y += pressedOffset(object, false);
        // Capped at half the shorter side: a 200x40 image asking for radius 30 gets 20, which
        // makes round ends.
        const float radius = std::min(std::max(image->cornerRadius, 0.0f) * scale, std::min(r.width, r.height) * 0.5f);
        const GpuTexture* tex = nullptr;
        if (image->sprite && image->sprite->texture) {
          tex = &cache.Texture(image->sprite->texture);
          if (!tex->valid) tex = nullptr;
        }
        if (tex) {
          // Waiting quads must be drawn with the old texture before it is replaced. Plain colours
          // and glyphs don't sample it, so they join any batch without breaking the back-to-front
          // order.
          if (batchTexture_ != tex->id || batchSmooth_ != tex->smooth) {
            Flush(stats);
            batchTexture_ = tex->id;
            batchSmooth_ = tex->smooth;
          }
          Quad(r, image->sprite->uvMin, image->sprite->uvMax, color, radius, 1);
        } else {
          Quad(r, {0, 0}, {0, 0}, color, radius, 0);
        }
      }
    }
    if (auto* text = object.GetComponent<Text>()) {
      Rect r = rect;
      r.y += pressedOffset(object, true);
      DrawText(*text, r, scale);
    }
  }
  Flush(stats);
  turns_.clear();
  glBindVertexArray(0);
  // A sampler left on unit 0 would override the filters of whatever is drawn there next.
  glBindSampler(0, 0);
  glDisable(GL_BLEND);
  // With depth writes still off, a later glClear would leave the depth buffer untouched.
  glDepthMask(GL_TRUE);
}

}  // namespace engine
