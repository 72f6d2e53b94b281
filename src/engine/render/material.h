#pragma once
// Surface look: a colour and an optional main texture. Objects share materials; an
// object that changes its look gets its own instance (MeshRenderer::material()).
#include <memory>
#include <string>

#include "engine/math.h"
#include "engine/render/texture.h"

namespace engine {

struct Material {
  std::string name;
  Color color{1, 1, 1, 1};
  std::shared_ptr<Texture> mainTexture;
  bool unlit = false;  // light glows, signs
  // Drawn behind everything after the opaque pass, centred on the eye, without light or
  // fog: the mesh's positions are directions (any size beyond the near plane).
  bool sky = false;
  // How much of the light's environment the surface mirrors face on, growing towards
  // the edges seen at a glancing angle (a car's paint, its glass, chrome), with a sharp
  // clear-coat highlight of the sun. 0: none. Moving things only.
  float reflectivity = 0;
};

}  // namespace engine
