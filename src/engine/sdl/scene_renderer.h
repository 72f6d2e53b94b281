#pragma once
// Draws the 3D part of a scene: every active camera in order of depth, each into its
// viewport, with one directional light, ambient light, distance fog and (on the best
// quality levels) a directional shadow map. Objects that share a mesh and a look
// (texture, lit or unlit, opaque or blended) go out in one instanced draw call; the
// colour of each object travels with its instance, so per-object material instances
// that differ only in colour still batch.
//
// Conventions: the game's world is left-handed like Unity's (+X right, +Y up, +Z
// forward); a triangle's front face is the one whose corners run clockwise as seen from
// outside, and back faces are not drawn. Texture coordinate v = 0 is the texture's first
// (top) row.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math.h"
#include "engine/render/render_settings.h"
#include "engine/sdl/gl.h"
#include "engine/sdl/gpu_cache.h"

namespace engine {

class Camera;
class GameObject;
class Scene;

// What a quality level (RenderSettings::qualityLevel 0..5) turns on.
struct QualityPreset {
  int msaaSamples = 0;    // 0: no anti-aliasing
  int shadowMapSize = 0;  // 0: no shadows
  int shadowTaps = 1;     // filtered lookups per shaded pixel
  float shadowDistance = 0;
  bool anisotropic = false;
};
QualityPreset PresetFor(int qualityLevel);

class SceneRenderer {
 public:
  SceneRenderer();
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  bool Init(std::string* error);
  void Release();

  // Draws the scene's cameras into `targetFbo` (width x height pixels), adding to stats.
  void Draw(Scene& scene, const RenderSettings& settings, const QualityPreset& preset, int width, int height,
            GLuint targetFbo, RenderStats& stats);

  GpuCache& cache() { return cache_; }

 private:
  struct Item {
    const GpuMesh* mesh = nullptr;
    GLuint texture = 0;
    bool smooth = true;
    bool unlit = false;
    bool blend = false;
    bool sky = false;
    Mat4 model;
    Color color;
    Vec3 center;   // world bounding sphere
    float radius = 0;
  };
  struct Plane {
    Vec3 n;
    float d = 0;
  };
  struct Light {
    bool on = false;
    Vec3 direction{0, -1, 0};
    Vec3 color{0, 0, 0};
  };

  void Gather(Scene& scene);
  const Mat4& WorldOf(const GameObject& object);
  void DrawCamera(const Camera& camera, const RenderSettings& settings, const QualityPreset& preset, int width,
                  int height, GLuint targetFbo, RenderStats& stats);
  bool RenderShadowMap(const Camera& camera, float aspect, const QualityPreset& preset, RenderStats& stats,
                       Mat4& lightViewProj, float& texelWorld, float& depthRange);
  void EnsureShadowTarget(int size);
  // Appends instance data of the items in `order` and draws runs of equal look together.
  void DrawItems(const std::vector<int>& order, bool shadowPass, RenderStats& stats);
  void BindLook(const Item& item);

  GpuCache cache_;
  GLuint litProgram_ = 0, depthProgram_ = 0;
  GLuint instanceVbo_ = 0;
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
  std::unordered_map<const GameObject*, Mat4> worldMemo_;
  std::vector<float> instanceData_;
  Light light_;
  int frame_ = 0;
};

}  // namespace engine
