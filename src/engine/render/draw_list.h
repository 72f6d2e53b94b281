#pragma once
// What one frame draws, worked out by the engine and handed to the platform: the sun,
// and for each enabled camera (in order of depth) its viewport, its view and what lies
// inside its frustum, whose far plane is the camera's far distance. Static objects come
// as batches made once (StaticBatches); moving ones one by one.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math.h"
#include "engine/render/static_batches.h"
#include "engine/render/texture.h"

namespace engine {

class Camera;
class MeshRenderer;
struct Mesh;

struct DrawItem {
  const MeshRenderer* renderer = nullptr;  // its material
  std::shared_ptr<Mesh> mesh;              // the renderer's mesh or, seen from afar, its coarser one
  Mat4 model;
  Vec3 center;  // world bounding sphere
  float radius = 0;
};

// What is seen from one place: moving renderers and static batches (indices into
// StaticBatches::batches), those seen from afar drawn with their mesh's coarser one.
struct VisibleSet {
  std::vector<DrawItem> items;
  std::vector<uint32_t> staticBatches;
  std::vector<uint32_t> coarseStaticBatches;
  void Clear() {
    items.clear();
    staticBatches.clear();
    coarseStaticBatches.clear();
  }
};

// The scenery's shadow map round the near part of a view.
struct ShadowView {
  bool on = false;
  int mapSize = 0;
  Mat4 lightViewProjection;
  float texelWorld = 0;  // metres per shadow-map texel
  float depthRange = 1;  // metres from the map's near plane to its far plane
  float distance = 0;    // shadows fade out before this distance from the eye
  VisibleSet casters;    // lit, opaque-looking scenery inside the light's box
};

struct CameraView {
  const Camera* camera = nullptr;
  int x = 0, y = 0, width = 0, height = 0;  // viewport in pixels, origin bottom-left
  Vec3 eye;
  float nearClip = 0.3f, farClip = 1000;
  Mat4 view, projection, viewProjection;
  VisibleSet visible;
  ShadowView shadow;
  // Moving things' flat shadows on the ground (see ground_shadows.h): their models
  // press them onto it.
  VisibleSet groundShadows;
};

struct SunLight {
  bool on = false;
  Vec3 direction{0, -1, 0};  // the way the light travels
  Vec3 color{0, 0, 0};       // colour times intensity
  std::shared_ptr<Texture> environment;  // Light::environment
};

struct DrawList {
  SunLight sun;
  std::vector<CameraView> cameras;
  const StaticBatches* statics = nullptr;

  // Whether some camera's view (or only `camera`'s, when given) holds this renderer (for
  // tests and scripts; it searches).
  bool Shows(const MeshRenderer& renderer, const Camera* camera = nullptr) const;
};

}  // namespace engine
