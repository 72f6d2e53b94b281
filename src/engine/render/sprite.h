#pragma once
// A rectangle of a texture, drawn by UI images.
#include <memory>
#include <string>

#include "engine/math.h"
#include "engine/render/texture.h"

namespace engine {

struct Sprite {
  std::string name;
  std::shared_ptr<Texture> texture;
  Vec2 uvMin{0, 0};
  Vec2 uvMax{1, 1};
};

}  // namespace engine
