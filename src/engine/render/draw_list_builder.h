#pragma once
// Works out each frame's DrawList from the scene's lists: the first enabled light, the
// enabled cameras by depth, the moving renderers and static batches inside each camera's
// frustum (a sky is always in), and, when the quality level casts shadows, what lies
// inside the sun's box around the near part of that view.
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/frustum.h"
#include "engine/render/quality.h"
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
  void Cull(const Frustum& frustum, bool castersOnly, VisibleSet& out) const;

  DrawList list_;
  StaticBatches statics_;
  std::vector<DrawItem> moving_;  // every drawable moving renderer this frame
  std::vector<Camera*> cameras_;
  std::vector<Light*> lights_;
};

}  // namespace engine
