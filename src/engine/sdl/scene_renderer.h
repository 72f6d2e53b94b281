#pragma once
// Draws the 3D part of a frame from the engine's draw list: each camera's view into its
// viewport, with one directional light, ambient light, distance fog and (on the best
// quality levels) a directional shadow map. Objects that share a mesh and a look
// (texture, lit or unlit, opaque or blended) go out in one instanced draw call; the
// colour of each object travels with its instance, so per-object material instances
// that differ only in colour still batch. Moving objects' instances are streamed each
// frame; static batches' instances sit in a buffer uploaded once per batch version.
//
// Conventions: the game's world is left-handed like Unity's (+X right, +Y up, +Z
// forward); a triangle's front face is the one whose corners run clockwise as seen from
// outside, and back faces are not drawn. Texture coordinate v = 0 is the texture's first
// (top) row.
#include <memory>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/render/draw_list.h"
#include "engine/render/quality.h"
#include "engine/render/render_settings.h"
#include "engine/sdl/gl.h"
#include "engine/sdl/gpu_cache.h"

namespace engine {

class SceneRenderer {
 public:
  SceneRenderer();
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  bool Init(std::string* error);
  void Release();

  // Draws the list's camera views into `targetFbo`, adding to stats.
  void Draw(const DrawList& list, const RenderSettings& settings, const QualityPreset& preset, GLuint targetFbo,
            RenderStats& stats);

  GpuCache& cache() { return cache_; }


 private:
  // One instanced draw's worth: a moving renderer, or a static batch.
  struct Item {
    const GpuMesh* mesh = nullptr;
    GLuint texture = 0;
    bool smooth = true;
    bool unlit = false;
    bool blend = false;
    bool sky = false;
    const DrawItem* moving = nullptr;  // null for a static batch
    GLuint buffer = 0;                 // where its instances are
    uint32_t first = 0, count = 1;
    Vec3 center;
  };

  // False when the GPU already has this version.
  bool UploadStatics(const StaticBatches& statics);
  // Makes the items for what `visible` holds; false items (undrawable) are left out.
  void MakeItems(const VisibleSet& visible, const StaticBatches& statics, bool shadowPass);
  bool Describe(const std::shared_ptr<Mesh>& mesh, const std::shared_ptr<Texture>& texture, bool unlit,
                bool seeThrough, bool sky, Item& item);
  void DrawCamera(const CameraView& view, const SunLight& sun, const StaticBatches& statics,
                  const RenderSettings& settings, const QualityPreset& preset, GLuint targetFbo, RenderStats& stats);
  void RenderShadowMap(const ShadowView& shadow, const StaticBatches& statics, RenderStats& stats);
  void EnsureShadowTarget(int size);
  // Streams the moving items' instances in `order` and draws runs of equal look together.
  void DrawItems(const std::vector<int>& order, bool shadowPass, RenderStats& stats);
  void BindLook(const Item& item);

  GpuCache cache_;
  GLuint litProgram_ = 0, depthProgram_ = 0;
  GLuint instanceVbo_ = 0, staticVbo_ = 0;
  uint64_t uploadedStaticVersion_ = 0;
  GLuint samplerRepeat_ = 0, samplerRepeatNearest_ = 0;
  GLuint shadowFbo_ = 0, shadowTexture_ = 0, dummyShadow_ = 0;
  int shadowSize_ = 0;
  bool anisotropySupported_ = false;
  float maxAnisotropy_ = 1;
  float appliedAnisotropy_ = -1;

  struct Uniforms {
    GLint viewProj, lightViewProj, hasTexture, unlit, lightDir, lightColor, ambient, cameraPos, fogColor, fogRange,
        shadowOn, shadowMap, shadowTexel, shadowTaps, shadowBias, shadowNormalOffset, shadowFade, alphaCutoff, tex, sky;
  } u_{};
  GLint depthViewProj_ = -1;

  std::vector<Item> items_;
  std::vector<float> instanceData_;
  int frame_ = 0;
};

}  // namespace engine
