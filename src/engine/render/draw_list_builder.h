#pragma once
// Works out each frame's DrawList from the scene's lists: the first enabled light, the
// enabled cameras by depth, the moving renderers and static batches inside each camera's
// frustum (a sky is always in) that are not too small to see at the quality level's
// size limit, and, as the quality level asks, the scenery inside the sun's box around the
// near part of that view (for its shadow map) and the moving things' flat shadows on the
// ground (ground_shadows.h). A moving thing further off
// (or scenery further than its own) than the quality level's detail distance, in a shadow
// map or in a map camera's view is drawn with its mesh's coarser stand-in (Mesh::coarser);
// a moving thing past the close-up distance but short of that with its middle one
// (Mesh::middle), and one further off than the outline distance or in a map camera's
// view with its outline (Mesh::outline), where it has one. A camera draws the
// renderers of its layers only (render_layer.h). What a perspective view's
// nearest solids hide is left out (occlusion.h).
#include <limits>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/frustum.h"
#include "engine/render/occlusion.h"
#include "engine/render/quality.h"
#include "engine/render/render_layer.h"
#include "engine/render/render_settings.h"
#include "engine/render/static_batches.h"

namespace engine {

class Light;
class Scene;

class DrawListBuilder {
 public:
  // `width` x `height`: the frame in pixels.
  const DrawList& Build(const Scene& scene, const RenderSettings& settings, int width, int height);
  // Forgets the scene (no scene this frame).
  void Clear();
  const DrawList& list() const { return list_; }

 private:
  void FindSun(const Scene& scene);
  void GatherMoving(const Scene& scene);
  bool FrameCamera(const Camera& camera, int width, int height, CameraView& view) const;
  void PlaceShadow(const CameraView& view, const QualityPreset& preset, ShadowView& shadow) const;
  struct CullRule {
    bool casters = false;  // a shadow map's: only lit, opaque scenery
    uint32_t layers = kWorldLayer;  // the camera's (Camera::layers)
    Vec3 eye;
    float sizeReach = 0;  // moving things further than radius x this are too small to draw; 0: no limit
    float detailReach = 0;        // moving things further than this take their coarser mesh; 0: all do
    float closeReach = 0;         // moving things further than this take their middle mesh; 0: all do
    float outlineReach = std::numeric_limits<float>::infinity();  // further than this, their outline
    float staticDetailReach = 0;  // the same for static batches (to their boxes)
  };
  static float SizeReach(const Camera& camera, const QualityPreset& preset);
  // `distances` per quality level for a 60-degree view, scaled to the camera's.
  static float DetailReach(const Camera& camera, int qualityLevel, const float (&distances)[6]);
  // `distance` for a 60-degree view, scaled to the camera's.
  static float Reach(const Camera& camera, float distance);
  // The level of `mesh` drawn at that distance from the eye under `rule`.
  static const std::shared_ptr<Mesh>& LevelOf(const std::shared_ptr<Mesh>& mesh, float distanceSquared,
                                              const CullRule& rule);
  // Draws the solids nearest the eye inside the view into `occlusion_`.
  void DrawSolids(const CameraView& view, const Frustum& frustum);
  // `occlusion`: what it hides is left out; null: nothing is.
  void Cull(const Frustum& frustum, const CullRule& rule, const OcclusionBuffer* occlusion, VisibleSet& out) const;
  // The moving ones of `items` on the rule's layers.
  static void CullMoving(const std::vector<DrawItem>& items, const Frustum& frustum, const CullRule& rule,
                         const OcclusionBuffer* occlusion, VisibleSet& out);

  DrawList list_;
  StaticBatches statics_;
  std::vector<DrawItem> moving_;   // every drawable moving renderer of the world this frame
  std::vector<DrawItem> layered_;  // and of the other layers (the maps' guides), which cast no shadows
  std::vector<Camera*> cameras_;
  std::vector<Light*> lights_;
  OcclusionBuffer occlusion_;
  std::vector<std::pair<float, uint32_t>> nearSolids_;  // distance, index in statics_.solids()
};

}  // namespace engine
