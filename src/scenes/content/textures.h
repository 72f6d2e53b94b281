#pragma once
// Textures painted in code (RGBA8, rows top to bottom): patterns, logos and emblems for
// the cars, and the showroom's surfaces. Every function paints a new texture; callers
// that use one often keep it (the car model caches its own).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/render/texture.h"

namespace content {

using TexturePtr = std::shared_ptr<engine::Texture>;

// A canvas with anti-aliased shapes, composited "over" what is already painted.
// Coordinates are pixels with the origin at the top-left.
class Painter {
 public:
  Painter(int width, int height, engine::Color background = {0, 0, 0, 0});
  int width() const { return width_; }
  int height() const { return height_; }

  void Fill(engine::Color color);
  // Top colour to bottom colour.
  void VerticalGradient(engine::Color top, engine::Color bottom);
  void Circle(engine::Vec2 center, float radius, engine::Color color);
  void Ring(engine::Vec2 center, float inner, float outer, engine::Color color);
  void Rect(float x, float y, float w, float h, engine::Color color, float cornerRadius = 0);
  // A filled polygon (even-odd rule), 16 samples a pixel.
  void Polygon(const std::vector<engine::Vec2>& points, engine::Color color);
  // Paints one pixel's coverage of a colour.
  void Blend(int x, int y, engine::Color color, float coverage);
  engine::Color Get(int x, int y) const;

  TexturePtr Build(std::string name, bool smooth = true) const;

 private:
  int width_, height_;
  std::vector<float> pixels_;  // straight (not premultiplied) RGBA
};

// Bands of two colours across the texture (vertical bands, or diagonal ones).
TexturePtr Stripes(int size, engine::Color a, engine::Color b, int bands, bool diagonal = false);
// A chequerboard of cells x cells squares.
TexturePtr Checks(int size, int cells, engine::Color a, engine::Color b);

// Emblems on a transparent square: a badge with the K of Kamion, a star, speed chevrons,
// a flame and a lightning bolt.
enum class Logo { KamionBadge, Star, Chevrons, Flame, Bolt };
constexpr int kLogoCount = 5;
const char* LogoName(Logo logo);
TexturePtr LogoTexture(Logo logo, engine::Color primary, engine::Color secondary, int size = 256);
// A wide decal for a car's flank (4:1): a stripe that ends in chevrons.
TexturePtr SideStripeDecal(engine::Color primary, engine::Color secondary);

// The showroom's floor tile (one tile per texture; repeat it), its dark studio backdrop
// (a vertical gradient) and the soft shadow that sits under a car.
TexturePtr ShowroomFloorTexture();
TexturePtr StudioBackdropTexture();
TexturePtr SoftShadowTexture();

// A panorama of the world round a point, as engine::Light::environment reads it: texel
// (u, v) looks towards the compass angle (u - 0.5) turns (atan2 of z and x) and v half
// turns down from straight up. Each texel takes `colorAt` of its direction.
TexturePtr Panorama(std::string name, int width, int height, const std::function<engine::Color(engine::Vec3)>& colorAt);
// The direction of panorama texel coordinates (u, v).
engine::Vec3 PanoramaDirection(float u, float v);
// What a car's paint and glass mirror in the showroom: the dark curved wall with its
// upright light strips (`stripDegrees`, the compass angles of their centres, teal under
// 100 degrees either side of +Z and white past), the orange line at its foot, the
// polished floor and a soft light overhead.
TexturePtr StudioEnvironment(const std::vector<float>& stripDegrees);

}  // namespace content
