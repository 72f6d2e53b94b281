#pragma once
// One texture for the whole city, so that every area draws in one batch: a palette of
// flat colours (faces whose corners all sit on one swatch show its colour exactly, at
// any distance), facades in twelve styles (brick, render, panels and glass; a shop
// floor under repeating upper floors), the surfaces laid in tiles (asphalt with grain,
// wear, cracks and patches, paving with its kerb, concrete, grass, roofs, the drift lot's
// rubber), the street signs and the signs of the yards and the other places, lettered
// in a block font. Tiles carry a wrapped border, so quads that each show one tile meet
// without a seam.
#include <memory>
#include <string>

#include "engine/math.h"
#include "engine/render/texture.h"

namespace engine {
class Engine;
}

namespace scenes::city {

enum class Paint {
  Asphalt, Paving, Kerb, Grass, GrassDark, Path, LotConcrete,
  Roof, RoofDark, RoofLight,
  LineWhite, LineYellow,
  Trunk, Leaves0, Leaves1, Leaves2,
  Pole, Lamp, Fence, Concrete, Glass, Tyre, Wood, SignBack,
  ContainerRed, ContainerBlue, ContainerGreen, ContainerOrange,
  Canopy, Pump, Khaki, KhakiDark, Cone, Kiosk,
  Car0, Car1, Car2, Car3, Car4,
  RoofTiles,
  Count
};

struct UvRect {
  engine::Vec2 min, max;  // min is the top-left corner (v grows downwards)
};

// Surfaces laid in tiles; each covers TileMetres of the ground (x across, z along).
enum class Tile {
  Asphalt,         // one lane across, 7 m along: grain and the wheels' wear
  AsphaltCracked,  // the same with a sealed crack
  AsphaltPatched,  // the same with a patch of newer asphalt
  AsphaltPlain,    // junctions: grain and fine cracks, no wear
  Paving,          // a pavement's width across, its kerb stones along the far (u = 1) edge
  Concrete, YardConcrete, Grass, RoofGravel, RoofMembrane, DriftAsphalt,
  // Pictures rather than surfaces: street signs.
  SignStop, SignSpeed, SignParking, SignCrossing,
  Count
};

constexpr int kAtlasWidth = 1024;
constexpr int kAtlasHeight = 2048;
constexpr int kFacadeStyles = 12;
constexpr int kFacadeColumns = 6;   // window bays across one facade tile
constexpr int kFacadeFloors = 6;    // upper floors up one facade tile, over its shop floor
constexpr float kBayWidth = 3.4f;   // metres a window bay is wide

engine::Vec2 PaintUv(Paint paint);
Paint CarPaint(int style);
// The left `columns` bays of a facade style's shop floor / of `floors` of its upper floors.
UvRect FacadeShopUv(int style, int columns);
UvRect FacadeUpperUv(int style, int columns, int floors);
UvRect TileUv(Tile tile);
engine::Vec2 TileMetres(Tile tile);
// The sign that carries `label`; the first sign for an unknown label.
UvRect SignUv(const std::string& label);
bool HasSign(const std::string& label);

// Paints the atlas (some 15 ms).
std::shared_ptr<engine::Texture> PaintCityAtlas();
// The atlas painted once a run: the engine keeps it for every city load after the first
// (and the GPU keeps its copy).
std::shared_ptr<engine::Texture> CityAtlas(engine::Engine& engine);
// The atlas is painted in kAtlasParts parts of about equal cost, so that a load can spread them over its frames; CityAtlas then paints
// whatever part is left. A part painted already, or out of turn, is not painted again.
constexpr int kAtlasParts = 2;
void PaintCityAtlasPart(engine::Engine& engine, int part);

}  // namespace scenes::city
