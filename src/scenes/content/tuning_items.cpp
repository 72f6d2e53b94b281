#include "scenes/content/tuning_items.h"

#include <cmath>

#include "scenes/content/mesh_icon.h"
#include "scenes/content/textures.h"

namespace content {
namespace {

using engine::Color;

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
  // The name is read before the move, because texture is null once its pointer has gone to the
  // sprite. The caller must pass a real texture.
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
      // Multiplying and wrapping scatters the blobs without a random source, so the skin is the
      // same on each run. Blob 4 lands at x = 292 - 256 = 36 and y = 148 - 128 = 20, with radius
      // 10.
      for (int i = 0; i < 40; ++i) {
        float x = std::fmod(i * 73.0f, 256), y = std::fmod(i * 37.0f, 128);
        p.Circle({x, y}, 10 + (i % 4) * 4.0f, i % 2 ? Color::Rgb(0x8A7550) : Color::Rgb(0x5E5A3C));
      }
      break;
    case 4:  // flames licking back from the nose
      p.Fill(Color::Rgb(0x15181C));
      for (int i = 0; i < 6; ++i) {
        float y = 40 + i * 12.0f;
        // The base lies on x = 256, the car's front. The tip moves from x = 120 for i = 0 to x =
        // 50 for i = 5, so lower flames reach further back.
        p.Polygon({{256, y - 8}, {256, y + 10}, {120.0f - i * 14, y + 2}}, i % 2 ? Color::Rgb(0xF2C12E) : Color::Rgb(0xD9483B));
      }
      break;
    default:
      break;
  }
  return p.Build("Skin" + std::to_string(skin));
}

// Pattern 0 matches none of the tests and leaves a plain tinted lens.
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

// The nose points right and y grows downwards, with the rear at x = 10 and the roof at y = 36. The
// shapes given to PartIcon use these same pixels, so they must move with the car.
void SideCar(Painter& p) {
  p.Polygon({{10, 66}, {12, 52}, {30, 48}, {40, 36}, {62, 36}, {74, 48}, {88, 52}, {88, 66}}, kIconBody);
  p.Circle({28, 68}, 8, Color::Rgb(0x1A1C20));
  p.Circle({72, 68}, 8, Color::Rgb(0x1A1C20));
}

// A shop's item drawn from its own mesh on an icon tile; "none" (an empty mesh) is the
// stock car's side. Rims face the viewer inside a tyre.
TexturePtr ItemIcon(const std::string& name, const engine::Mesh& mesh, IconView view) {
  Painter p = IconTile();
  if (mesh.indices.empty()) {
    SideCar(p);
    return p.Build(name);
  }
  DrawMeshIcon(p, mesh, kIconPart, view, 0, 0, 96, 12);
  return p.Build(name);
}

TexturePtr RimIcon(int rim) {
  Painter p = IconTile();
  p.Circle({48, 48}, 40, Color::Rgb(0x1A1C20));
  p.Ring({48, 48}, 36, 37.5f, Color::Rgb(0x2E3238));  // the tyre's sidewall
  DrawMeshIcon(p, *RimMeshes()[static_cast<std::size_t>(rim)], Color::Rgb(0xD5DAE0), {-72, 8}, 0, 0, 96, 18);
  return p.Build("RimIcon" + std::to_string(rim));
}

// The views the parts are seen in: from the front left above (a roof, a hood), from the
// rear left above (a spoiler), from behind (the right side's pipes of a pair).
constexpr IconView kRoofView{35, 28}, kHoodView{35, 34}, kSpoilerView{145, 22}, kExhaustView{150, 18, true};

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

    for (int r = 0; r < static_cast<int>(RimMeshes().size()); ++r) t.rimIcons.push_back(SpriteOf(RimIcon(r)));
    const struct {
      const char* name;
      const MeshList& meshes;
      IconView view;
      SpriteList& icons;
    } shops[] = {{"SpoilerIcon", SpoilerMeshes(), kSpoilerView, t.spoilerIcons},
                 {"RoofIcon", RoofMeshes(), kRoofView, t.roofIcons},
                 {"HoodIcon", HoodMeshes(), kHoodView, t.hoodIcons},
                 {"ExhaustIcon", ExhaustMeshes(), kExhaustView, t.exhaustIcons}};
    for (const auto& shop : shops)
      for (std::size_t i = 0; i < shop.meshes.size(); ++i)
        shop.icons.push_back(SpriteOf(ItemIcon(shop.name + std::to_string(i), *shop.meshes[i], shop.view)));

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
        // Time restarts at zero for the second note, giving it its own attack. After 0.1 s the
        // decay has reached exp(-3), about 5 percent, so the change of note and the end of the
        // clip are soft.
        float t = static_cast<float>(i) / c->sampleRate;
        c->samples.push_back(0.5f * std::sin(2 * kPi * pitch * t) * std::exp(-t * 30));
      }
    }
    return std::shared_ptr<const engine::AudioClip>(c);
  }();
  return clip;
}

}  // namespace content
