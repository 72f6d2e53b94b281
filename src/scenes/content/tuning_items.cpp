#include "scenes/content/tuning_items.h"

#include <cmath>

#include "scenes/content/textures.h"

namespace content {
namespace {

using engine::Color;
using engine::Vec2;

constexpr float kPi = 3.14159265358979323846f;
const Color kIconBack = Color::Rgb(0x101A26);
const Color kIconBody = Color::Rgb(0x5C6E82);
const Color kIconPart = Color::Rgb(0xF28C28);
constexpr float kPaintGloss = 0.45f;  // the clear coat over every colour and skin, as the stock paint

std::shared_ptr<engine::Material> Paint(const std::string& name, Color color, TexturePtr texture = nullptr) {
  auto m = std::make_shared<engine::Material>();
  m->name = name;
  m->color = color;
  m->mainTexture = std::move(texture);
  m->reflectivity = kPaintGloss;
  return m;
}

std::shared_ptr<engine::Sprite> SpriteOf(TexturePtr texture) {
  auto s = std::make_shared<engine::Sprite>();
  s->name = texture->name;
  s->texture = std::move(texture);
  return s;
}

// Skins are painted for the body's side projection: u runs from the rear (0) to the
// front (1), v from the roof (0) to the ground (1).
TexturePtr SkinTexture(int skin) {
  Painter p(256, 128, Color::Rgb(0xF4F1E8));
  switch (skin) {
    case 1:  // racing stripes along the flanks
      p.Fill(Color::Rgb(0x1E4FA8));
      p.Rect(0, 70, 256, 12, Color::Rgb(0xF4F1E8));
      p.Rect(0, 88, 256, 6, Color::Rgb(0xF4F1E8));
      p.Rect(0, 0, 256, 30, Color::Rgb(0xF4F1E8));
      break;
    case 2:  // rally chequers
      p.Fill(Color::Rgb(0x15181C));
      for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
          if ((x + y) % 2 == 0) p.Rect(x * 16.0f, y * 16.0f, 16, 16, Color::Rgb(0xF4F1E8));
      break;
    case 3:  // desert camouflage
      p.Fill(Color::Rgb(0xC8B48A));
      for (int i = 0; i < 40; ++i) {
        float x = std::fmod(i * 73.0f, 256), y = std::fmod(i * 37.0f, 128);
        p.Circle({x, y}, 10 + (i % 4) * 4.0f, i % 2 ? Color::Rgb(0x8A7550) : Color::Rgb(0x5E5A3C));
      }
      break;
    case 4:  // flames licking back from the nose
      p.Fill(Color::Rgb(0x15181C));
      for (int i = 0; i < 6; ++i) {
        float y = 40 + i * 12.0f;
        p.Polygon({{256, y - 8}, {256, y + 10}, {120.0f - i * 14, y + 2}}, i % 2 ? Color::Rgb(0xF2C12E) : Color::Rgb(0xD9483B));
      }
      break;
    default:
      break;
  }
  return p.Build("Skin" + std::to_string(skin));
}

TexturePtr LensTexture(const std::string& name, Color tint, int pattern) {
  Painter p(64, 32, tint);
  if (pattern == 1)  // LED dots
    for (int i = 0; i < 6; ++i) p.Circle({6 + i * 10.4f, 16}, 3.5f, {1, 1, 1, 1});
  if (pattern == 2)  // a bar across the lens
    p.Rect(2, 12, 60, 8, {1, 1, 1, 1}, 3);
  if (pattern == 3)  // a ring
    p.Ring({32, 16}, 8, 12, {1, 1, 1, 1});
  return p.Build(name);
}

// Icon canvases: a dark tile with a car seen from the side, the part in orange.
Painter IconTile() {
  Painter p(96, 96, {0, 0, 0, 0});
  p.Rect(0, 0, 96, 96, kIconBack, 14);
  return p;
}

void SideCar(Painter& p) {
  p.Polygon({{10, 66}, {12, 52}, {30, 48}, {40, 36}, {62, 36}, {74, 48}, {88, 52}, {88, 66}}, kIconBody);
  p.Circle({28, 68}, 8, Color::Rgb(0x1A1C20));
  p.Circle({72, 68}, 8, Color::Rgb(0x1A1C20));
}

TexturePtr RimIcon(int rim) {
  Painter p = IconTile();
  p.Circle({48, 48}, 40, Color::Rgb(0x1A1C20));
  p.Ring({48, 48}, 26, 31, Color::Rgb(0xC9CED6));
  const int spokes[] = {5, 10, 0, 12, 5};
  if (rim == 2) p.Circle({48, 48}, 27, Color::Rgb(0xA7AEB8));
  for (int k = 0; k < spokes[rim]; ++k) {
    float a = 2 * kPi * k / spokes[rim];
    float w = spokes[rim] > 6 ? 0.08f : 0.16f;
    p.Polygon({{48 + 6 * std::cos(a - w), 48 + 6 * std::sin(a - w)},
               {48 + 27 * std::cos(a - w * 0.5f), 48 + 27 * std::sin(a - w * 0.5f)},
               {48 + 27 * std::cos(a + w * 0.5f), 48 + 27 * std::sin(a + w * 0.5f)},
               {48 + 6 * std::cos(a + w), 48 + 6 * std::sin(a + w)}},
              Color::Rgb(0xC9CED6));
  }
  if (rim == 4) p.Ring({48, 48}, 14, 18, kIconPart);
  p.Circle({48, 48}, 7, Color::Rgb(0x8A929C));
  return p.Build("RimIcon" + std::to_string(rim));
}

TexturePtr PartIcon(const std::string& name, const std::vector<std::vector<Vec2>>& shapes) {
  Painter p = IconTile();
  SideCar(p);
  for (const auto& shape : shapes) p.Polygon(shape, kIconPart);
  return p.Build(name);
}

}  // namespace

const TuningItems& Tuning() {
  static const TuningItems items = [] {
    TuningItems t;
    const std::pair<const char*, unsigned> paints[] = {
        {"Sunset Orange", 0xF28C28}, {"Harbour Teal", 0x2BB3A3}, {"Signal Red", 0xD9483B},
        {"Arctic White", 0xF4F1E8},  {"Night Black", 0x15181C},  {"Steel Grey", 0x8A929C},
        {"Cobalt Blue", 0x1E4FA8},   {"Lime Green", 0x7BC043},   {"Taxi Yellow", 0xF2C12E},
        {"Royal Purple", 0x6A3FA0},  {"Sand", 0xC8B48A},         {"Chrome", 0xD5DAE0}};
    for (const auto& [name, hex] : paints) t.colors.push_back(Paint(name, Color::Rgb(hex)));

    t.skins.push_back(Paint("NoSkin", {1, 1, 1, 1}));
    t.skinIcons.push_back(SpriteOf(IconTile().Build("SkinIcon0")));
    for (int s = 1; s < 5; ++s) {
      auto texture = SkinTexture(s);
      t.skins.push_back(Paint(texture->name, {1, 1, 1, 1}, texture));
      t.skinIcons.push_back(SpriteOf(texture));
    }

    for (int r = 0; r < 5; ++r) t.rimIcons.push_back(SpriteOf(RimIcon(r)));
    t.spoilerIcons = {SpriteOf(PartIcon("SpoilerIcon0", {})),
                      SpriteOf(PartIcon("SpoilerIcon1", {{{8, 50}, {20, 50}, {20, 46}, {8, 44}}})),
                      SpriteOf(PartIcon("SpoilerIcon2", {{{6, 36}, {24, 36}, {24, 40}, {6, 40}}, {{14, 40}, {17, 40}, {17, 50}, {14, 50}}})),
                      SpriteOf(PartIcon("SpoilerIcon3", {{{4, 26}, {26, 26}, {26, 31}, {4, 31}}, {{4, 20}, {22, 20}, {22, 24}, {4, 24}}, {{14, 31}, {17, 31}, {17, 50}, {14, 50}}}))};
    t.roofIcons = {SpriteOf(PartIcon("RoofIcon0", {})),
                   SpriteOf(PartIcon("RoofIcon1", {{{42, 36}, {62, 36}, {62, 28}}})),
                   SpriteOf(PartIcon("RoofIcon2", {{{38, 30}, {66, 30}, {66, 33}, {38, 33}}, {{42, 33}, {44, 33}, {44, 36}, {42, 36}}, {{60, 33}, {62, 33}, {62, 36}, {60, 36}}})),
                   SpriteOf(PartIcon("RoofIcon3", {{{56, 28}, {66, 28}, {66, 34}, {56, 34}}}))};
    t.hoodIcons = {SpriteOf(PartIcon("HoodIcon0", {})),
                   SpriteOf(PartIcon("HoodIcon1", {{{66, 48}, {84, 51}, {82, 46}, {70, 42}}})),
                   SpriteOf(PartIcon("HoodIcon2", {{{70, 47}, {76, 48}, {76, 46}, {70, 45}}, {{78, 49}, {84, 50}, {84, 48}, {78, 47}}}))};
    auto pipe = [](float y, float h, float len) { return std::vector<Vec2>{{10 - len, y}, {14, y}, {14, y + h}, {10 - len, y + h}}; };
    t.exhaustIcons = {SpriteOf(PartIcon("ExhaustIcon0", {pipe(60, 3, 4)})),
                      SpriteOf(PartIcon("ExhaustIcon1", {pipe(57, 3, 4), pipe(62, 3, 4)})),
                      SpriteOf(PartIcon("ExhaustIcon2", {pipe(58, 6, 6)})),
                      SpriteOf(PartIcon("ExhaustIcon3", {pipe(59, 3, 2), {{2, 56}, {6, 58}, {6, 64}, {2, 66}}}))};

    const std::pair<const char*, unsigned> lenses[] = {{"Clear", 0xFFFFFF}, {"Smoked", 0x8A8F96}, {"Ice", 0xA8D8FF}, {"Amber", 0xFFC46B}};
    for (int i = 0; i < 4; ++i) {
      t.frontLights.push_back(LensTexture(std::string("FrontLens") + lenses[i].first, Color::Rgb(lenses[i].second), i));
      t.rearLights.push_back(LensTexture(std::string("RearLens") + lenses[i].first,
                                         i == 3 ? Color::Rgb(0xFF8A8A) : Color::Rgb(lenses[i].second), (i + 1) % 4));
      t.frontLightIcons.push_back(SpriteOf(t.frontLights.back()));
      t.rearLightIcons.push_back(SpriteOf(t.rearLights.back()));
    }

    t.suspensionDistances = {0.25f, 0.35f, 0.45f, 0.55f};
    t.suspensionPrices = {400, 600, 900, 1200};
    t.suspensionNames = {"LOW  0.25", "STREET  0.35", "RAISED  0.45", "HIGH  0.55"};

    t.logoIcons.push_back(SpriteOf(Painter(64, 64, {0, 0, 0, 0}).Build("NoLogo")));
    for (int l = 0; l < kLogoCount; ++l)
      t.logoIcons.push_back(
          SpriteOf(LogoTexture(static_cast<Logo>(l), Color::Rgb(0xF28C28), Color::Rgb(0x14202E), 128)));
    return t;
  }();
  return items;
}

std::shared_ptr<const engine::AudioClip> PurchaseChime() {
  static const auto clip = [] {
    auto c = std::make_shared<engine::AudioClip>();
    c->name = "PurchaseChime";
    const int noteFrames = c->sampleRate / 10;
    for (float pitch : {1318.5f, 1975.5f}) {  // E6 then B6
      for (int i = 0; i < noteFrames; ++i) {
        float t = static_cast<float>(i) / c->sampleRate;
        c->samples.push_back(0.5f * std::sin(2 * kPi * pitch * t) * std::exp(-t * 30));
      }
    }
    return std::shared_ptr<const engine::AudioClip>(c);
  }();
  return clip;
}

}  // namespace content
