/*
 * Paints the steering icon asked for on a square canvas and wraps it in a new sprite.
 * SteeringIconSprite calls Paint, which draws flat shapes through Painter and builds the texture;
 * nothing is cached, so each call paints again. Later shapes cover earlier ones, so the order of
 * the draw calls matters.
 */
#include "scenes/content/settings_icons.h"

#include <cmath>

#include "scenes/content/textures.h"

namespace content {
namespace {

using engine::Color;
using engine::Vec2;

// Positions below are fractions of this side, but the pads' corner radius of 6 is in pixels and
// would not grow with it.
constexpr int kSize = 96;
const Color kInk = Color::Rgb(0xF4F1E8);
const Color kAccent = Color::Rgb(0xF28C28);

TexturePtr Paint(SteeringIcon icon) {
  Painter p(kSize, kSize);
  const float s = kSize;
  switch (icon) {
    case SteeringIcon::TouchButtons:
      // Left and right arrows on two rounded pads, a pedal pad on the right.
      p.Rect(s * 0.06f, s * 0.5f, s * 0.26f, s * 0.3f, kInk, 6);
      p.Rect(s * 0.36f, s * 0.5f, s * 0.26f, s * 0.3f, kInk, 6);
      p.Rect(s * 0.72f, s * 0.2f, s * 0.22f, s * 0.6f, kAccent, 6);
      p.Polygon({{s * 0.1f, s * 0.65f}, {s * 0.26f, s * 0.55f}, {s * 0.26f, s * 0.75f}}, Color::Rgb(0x14202E));
      p.Polygon({{s * 0.58f, s * 0.65f}, {s * 0.42f, s * 0.55f}, {s * 0.42f, s * 0.75f}}, Color::Rgb(0x14202E));
      break;
    case SteeringIcon::SteeringWheel: {
      const Vec2 c{s / 2, s / 2};
      p.Ring(c, s * 0.34f, s * 0.44f, kInk);
      p.Circle(c, s * 0.1f, kAccent);
      // The crossbar's ends lie 0.4 of the side from the centre, inside the rim's band of 0.34 to
      // 0.44, so they join it.
      p.Rect(s * 0.1f, s * 0.46f, s * 0.8f, s * 0.08f, kInk);
      p.Rect(s * 0.46f, s * 0.5f, s * 0.08f, s * 0.4f, kInk);
      break;
    }
    case SteeringIcon::Tilt: {
      // A phone on its side, turned a little, with two arcs for the tilt.
      const float a = 0.3f, cx = s / 2, cy = s * 0.56f, hw = s * 0.34f, hh = s * 0.18f;
      // Turns an offset from the phone's centre by 0.3 radians, clockwise on screen because y
      // grows downwards.
      auto corner = [&](float x, float y) {
        return Vec2{cx + x * std::cos(a) - y * std::sin(a), cy + x * std::sin(a) + y * std::cos(a)};
      };
      p.Polygon({corner(-hw, -hh), corner(hw, -hh), corner(hw, hh), corner(-hw, hh)}, kInk);
      p.Polygon({corner(-hw * 0.8f, -hh * 0.7f), corner(hw * 0.8f, -hh * 0.7f), corner(hw * 0.8f, hh * 0.7f),
                 corner(-hw * 0.8f, hh * 0.7f)},
                Color::Rgb(0x2BB3A3));
      p.Ring({s * 0.2f, s * 0.2f}, s * 0.1f, s * 0.14f, kAccent);
      break;
    }
  }
  return p.Build("SteeringIcon");
}

}  // namespace

std::shared_ptr<engine::Sprite> SteeringIconSprite(SteeringIcon icon) {
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->name = "SteeringIcon" + std::to_string(static_cast<int>(icon));
  sprite->texture = Paint(icon);
  return sprite;
}

}  // namespace content
