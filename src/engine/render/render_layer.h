#pragma once
// What a renderer belongs to, so that each camera draws only what is meant for it: the
// world, seen by every view, or the maps' own guides (the player's marker, the route),
// seen only from the map cameras. A camera draws the layers in its Camera::layers.
#include <cstdint>

namespace engine {

enum RenderLayer : uint32_t {
  kWorldLayer = 1u << 0,
  kMapLayer = 1u << 1,
};

}  // namespace engine
