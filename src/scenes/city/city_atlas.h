#pragma once
// One texture for the whole city, so that every area draws in one batch: a palette of
// flat colours (faces whose corners all sit on one swatch show its colour exactly, at
// any distance), window facades in six wall colours and two window kinds, and the
// signs of the yards and the other places, lettered in a block font.
#include <memory>
#include <string>

#include "engine/math.h"
#include "engine/render/texture.h"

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
  Count
};

struct UvRect {
  engine::Vec2 min, max;  // min is the top-left corner (v grows downwards)
};

constexpr int kAtlasSize = 1024;
constexpr int kFacadeStyles = 12;
constexpr int kFacadeColumns = 8;   // windows across one facade tile
constexpr int kFacadeFloors = 16;   // floors up one facade tile; the bottom one is the shop floor

engine::Vec2 PaintUv(Paint paint);
Paint CarPaint(int style);
// The bottom `floors` floors and left `columns` columns of a facade style.
UvRect FacadeUv(int style, int columns, int floors);
// The sign that carries `label`; the first sign for an unknown label.
UvRect SignUv(const std::string& label);
bool HasSign(const std::string& label);

// Paints the atlas (a few milliseconds; the city's first loading stage does it once).
std::shared_ptr<engine::Texture> PaintCityAtlas();

}  // namespace scenes::city
