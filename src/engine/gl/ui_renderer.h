#pragma once
// Draws the UI over the 3D picture: every widget of UiSystem::drawOrder(), back to front,
// in window pixels with the origin at the top-left. An Image is a rectangle of its colour
// (times its Button's tint), with rounded corners and its sprite's texture region; a Text
// is its UTF-8 string drawn exactly as stored in its label's font (Latin or display), laid
// out by LayOutText (aligned, wrapped, shrunk where the label allows) in the widget's rectangle. Each quad is drawn with the least shader work its pixels need (plain
// colour, texture, glyphs; the rounded outline only in corner pieces), opaque ones without
// blending, batched by UiBatcher.
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/render/render_settings.h"
#include "engine/gl/font_atlas.h"
#include "engine/gl/gl.h"
#include "engine/gl/ui_batcher.h"
#include "engine/ui/text.h"
#include "engine/ui/widget.h"

namespace engine {

class GameObject;
class GpuCache;
struct GpuTexture;
class UiSystem;

// Breaks UTF-8 text into lines no wider than maxWidth (pixels), as text_layout.h's WrapText.
std::vector<TextLine> WrapText(FontAtlas& font, FontAtlas::Face face, int pixelSize, const std::string& text,
                               float maxWidth);

class UiRenderer {
 public:
  bool Init(std::string* error);
  void Release();
  // Lays out this frame's quads, counting their draws into `stats`; Draw then puts them
  // on the bound framebuffer, which may come after the game has moved on.
  void Build(const UiSystem& ui, GpuCache& cache, RenderStats& stats);
  void Draw(int width, int height);

  FontAtlas& font() { return font_; }

 private:
  // The turns of a widget and of its ancestors, its own first.
  struct Turn {
    Vec2 centre;
    float cos, sin;
  };
  struct Program {
    GLuint id = 0;
    GLint screen = -1;
  };
  void CollectTurns(GameObject& object);
  // Queues `piece` of the rectangle `whole` (texture coordinates and outline are the whole's).
  void Piece(const UiBatchKey& key, const Rect& whole, const UiBounds& piece, Vec2 uv0, Vec2 uv1, Color c,
             float radius);
  void Rectangle(const Rect& r, Vec2 uv0, Vec2 uv1, Color c, float radius, const GpuTexture* texture);
  void DrawText(const Text& text, Rect rect, float scale);

  Program programs_[8];  // by UiShade bits
  GLuint vao_ = 0, vbo_ = 0, ebo_ = 0, samplerClamp_ = 0, samplerClampNearest_ = 0;
  FontAtlas font_;
  bool fontOk_ = false;
  UiBatcher batcher_;
  std::vector<Turn> turns_;
};

}  // namespace engine
