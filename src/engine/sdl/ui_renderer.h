#pragma once
// Draws the UI over the 3D picture: every widget of UiSystem::drawOrder(), back to front,
// in window pixels with the origin at the top-left. An Image is a rectangle of its colour
// (times its Button's tint), with rounded corners and its sprite's texture region; a Text
// is its UTF-8 string in DejaVu Sans, drawn exactly as stored, aligned and wrapped in the
// widget's rectangle. Quads are batched: one draw call per run of the same sprite texture.
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/render/render_settings.h"
#include "engine/sdl/font_atlas.h"
#include "engine/sdl/gl.h"
#include "engine/ui/text.h"
#include "engine/ui/widget.h"

namespace engine {

class GameObject;
class GpuCache;
class UiSystem;

// One line of laid-out text: code points and its width in pixels.
struct TextLine {
  std::vector<uint32_t> codepoints;
  float width = 0;
};

// Breaks text into lines no wider than maxWidth (pixels): at spaces where it can, inside
// a word when the word alone is too wide; '\n' always breaks.
std::vector<TextLine> WrapText(FontAtlas& font, FontAtlas::Face face, int pixelSize, const std::string& text,
                               float maxWidth);

class UiRenderer {
 public:
  bool Init(std::string* error);
  void Release();
  void Draw(const UiSystem& ui, int width, int height, GpuCache& cache, RenderStats& stats);

  FontAtlas& font() { return font_; }

 private:
  struct Vertex {
    float x, y;          // window pixels
    float u, v;
    float r, g, b, a;
    float lx, ly;        // position relative to the rectangle's centre (pixels)
    float hw, hh, radius;
    float mode;          // 0 colour, 1 colour x texture, 2 colour x glyph coverage
  };
  // The turns of a widget and of its ancestors, its own first.
  struct Turn {
    Vec2 centre;
    float cos, sin;
  };
  void CollectTurns(GameObject& object);
  void Quad(const Rect& r, Vec2 uv0, Vec2 uv1, Color c, float radius, float mode);
  void DrawText(const Text& text, Rect rect, float scale);
  void Flush(RenderStats& stats);

  GLuint program_ = 0, vao_ = 0, vbo_ = 0, ebo_ = 0, samplerClamp_ = 0, samplerClampNearest_ = 0;
  GLint uScreen_ = -1, uTexture_ = -1, uFont_ = -1;
  FontAtlas font_;
  bool fontOk_ = false;
  std::vector<Vertex> vertices_;
  std::vector<Turn> turns_;
  GLuint batchTexture_ = 0;
  bool batchSmooth_ = true;
  RenderStats* stats_ = nullptr;
};

}  // namespace engine
