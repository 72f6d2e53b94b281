#pragma once
// Draws the 3D part of a frame from the engine's draw list: each camera's view into its
// viewport, with one directional light, ambient light, distance fog and (on the best
// quality levels) moving things' flat shadows and the scenery's shadow map. Objects that
// share a mesh and a look (texture, lit or unlit, opaque or blended) go out in one
// instanced draw call; the colour of each object travels with its instance, so
// per-object material instances that differ only in colour still batch. Moving objects' instances are streamed each
// frame; static batches' instances sit in a buffer uploaded once per batch version.
//
// Conventions: the game's world is left-handed like Unity's (+X right, +Y up, +Z
// forward); a triangle's front face is the one whose corners run clockwise as seen from
// outside, and back faces are not drawn. Texture coordinate v = 0 is the texture's first
// (top) row.
#include <array>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/math.h"
#include "engine/render/draw_list.h"
#include "engine/render/quality.h"
#include "engine/render/render_settings.h"
#include "engine/gl/gl.h"
#include "engine/gl/gpu_cache.h"

namespace engine {

struct Material;

class SceneRenderer {
 public:
  SceneRenderer();
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  bool Init(std::string* error);
  void Release();

  // Draws the list's camera views into `targetFbo`, adding to stats. `targetScale`: the
  // target's size as a fraction of the frame's, which the cameras' viewports follow.
  void Draw(const DrawList& list, const RenderSettings& settings, const QualityPreset& preset, GLuint targetFbo,
            RenderStats& stats, float targetScale = 1);

  GpuCache& cache() { return cache_; }
  // Uploads what a scene about to be shown draws with, ahead of its first frame.
  void Prepare(const std::shared_ptr<Mesh>& mesh);
  void Prepare(const std::shared_ptr<Texture>& texture);
  // Builds the shader code a software renderer makes for the look of `mesh` in
  // `material` (under the light's `environment`, if any) by drawing a triangle of it out
  // of sight, so the first frame that shows it does not. False when it had been built.
  bool PrepareLook(const std::shared_ptr<Mesh>& mesh, const Material& material,
                   const std::shared_ptr<Texture>& environment);
  // On a software renderer the main thread sorts triangles into screen tiles while the
  // render threads fill them, but only once it hands a piece of the frame over. True:
  // hand over every few draws, so they start early instead of waiting for the whole
  // frame. Not on a GPU, where it would only break the frame into more passes.
  void HandOverInPieces(bool on) { handOverInPieces_ = on; }

 private:
  // One instanced draw's worth: a moving renderer, or a static batch.
  struct Item {
    const GpuMesh* mesh = nullptr;
    GLuint texture = 0;
    bool smooth = true;
    bool unlit = false;
    bool blend = false;
    bool sky = false;
    bool shadowed = false;  // near enough for the shadow map to reach it
    float reflectivity = 0;  // Material::reflectivity, where the pass has an environment
    const DrawItem* moving = nullptr;  // null for a static batch
    GLuint buffer = 0;                 // where its instances are
    uint32_t first = 0, count = 1;
    Vec3 center;
    float radius = 0;
    float gap = 0;           // from the eye to its bounding sphere
    float nearDistance = 0;  // a static batch's: from the eye to its box, for drawing near ones first
  };

  // False when the GPU already has this version.
  bool UploadStatics(const StaticBatches& statics);
  // Makes the items for what `visible` holds; false items (undrawable) are left out.
  void MakeItems(const VisibleSet& visible, const StaticBatches& statics, bool shadowPass, Vec3 eye = {});
  // The same, after the items there are.
  void AddItems(const VisibleSet& visible, const StaticBatches& statics, bool shadowPass, Vec3 eye);
  bool Describe(const std::shared_ptr<Mesh>& mesh, const std::shared_ptr<Texture>& texture, bool unlit,
                bool seeThrough, bool sky, Item& item);
  void DrawCamera(const CameraView& view, std::size_t cameraIndex, const SunLight& sun, const StaticBatches& statics,
                  const RenderSettings& settings, const QualityPreset& preset, GLuint targetFbo, RenderStats& stats);
  // The scenery's shadow map for this view, drawn again where it changed; its texture.
  GLuint RenderShadowMap(const ShadowView& shadow, const StaticBatches& statics, std::size_t cameraIndex,
                         RenderStats& stats);
  // Moving things' flat shadows over what the view drew, within `reach` metres.
  void DrawGroundShadows(const CameraView& view, const StaticBatches& statics, float reach, RenderStats& stats);
  // The scenery's depth alone, kept between frames for one camera's shadow map.
  // The map is drawn into `texture` and read from `copy`, a copy that no drawing ever
  // targets: a software renderer keeps a texture it drew into marked as a target for as
  // long as that drawing's record lasts, and waits for all drawing in flight whenever
  // such a texture is bound (several times a frame); a same-size depth copy is a plain
  // memory copy there.
  struct SceneryShadow {
    GLuint fbo = 0, texture = 0;
    GLuint copyFbo = 0, copy = 0;
    int size = 0;
    bool drawn = false;
    uint64_t staticVersion = 0;
    Mat4 lightViewProj;             // the light's box it was drawn for
  };
  SceneryShadow& KeptScenery(std::size_t cameraIndex, int size);
  // Streams the moving items' instances in `order` and draws runs of equal look together.
  void DrawItems(const std::vector<int>& order, bool shadowPass, RenderStats& stats);
  // Puts the item's shader variant and texture in place, with the texture read once a
  // corner for its triangles of one texel each; false when the variant does not build.
  bool BindLook(const Item& item, bool perCorner);

  // Shader variants: a texture mode plus the flags below.
  static constexpr int kTexturePerPixel = 1, kTexturePerCorner = 2;  // modes; 0: untextured
  static constexpr int kSeeThrough = 3, kLookUnit = 6, kShadowUnit = 18;
  static constexpr int kLitLook = 0, kUnlitLook = 1, kSkyLook = 2;  // times kLookUnit
  static constexpr int kReflectUnit = 36;                           // shadowed or not, times kShadowUnit
  static constexpr int kVariants = 72;                              // mirroring or not, times kReflectUnit
  struct LitProgram {
    GLuint id = 0;
    bool failed = false;
    uint64_t pass = 0;  // the camera pass whose uniforms it holds
    GLint viewProj = -1, lightViewProj = -1, lightDir = -1, lightColor = -1, ambient = -1, cameraPos = -1,
          fogColor = -1, fogRamp = -1, shadowBias = -1, shadowNormalOffset = -1, shadowFade = -1,
          reflectivity = -1;
  };
  // What every variant needs in a camera pass; a variant takes them when first used in it.
  struct PassUniforms {
    Mat4 viewProj, lightViewProj;
    Vec3 lightDir, lightColor, ambient, eye, fogColor;
    float fogStart = 0, fogEnd = 1, shadowBias = 0, shadowNormalOffset = 0;
    float shadowFade[2] = {0, 0};
  };
  static std::string VariantDefines(int variant);
  // Builds the variant on first use, makes it current and gives it this pass's uniforms.
  LitProgram* UseVariant(int variant);

  GpuCache cache_;
  std::array<LitProgram, kVariants> programs_{};
  PassUniforms pass_;
  uint64_t passSerial_ = 0;
  int shadowVariant_ = 0;  // added to lit variants in this pass that the shadows reach
  bool environment_ = false;  // this pass has the sun's environment on unit 2
  float targetScale_ = 1;  // this frame's target size as a fraction of the frame's
  float shadowReach_ = 0;  // metres from the eye: things wholly beyond draw without the shadow lookup
  GLuint depthProgram_ = 0;
  GLuint instanceVbo_ = 0, staticVbo_ = 0;
  uint64_t uploadedStaticVersion_ = 0;
  GLuint samplerRepeat_ = 0, samplerRepeatNearest_ = 0;
  GLuint dummyShadow_ = 0;
  std::vector<SceneryShadow> sceneryShadows_;  // by camera, in drawing order
  bool anisotropySupported_ = false;
  float maxAnisotropy_ = 1;
  float appliedAnisotropy_ = -1;

  GLint depthViewProj_ = -1;
  GLuint groundShadowProgram_ = 0;
  GLint groundShadowViewProj_ = -1, groundShadowFade_ = -1;

  bool handOverInPieces_ = false;
  int drawsSinceHandOver_ = 0;
  long long trianglesSinceHandOver_ = 0;

  // The looks drawn by PrepareLook (see there), and the small frame it draws them in.
  std::set<std::tuple<bool, bool, bool, bool, bool, bool, bool, bool, bool>> preparedLooks_;
  gl::RenderTarget lookTarget_;

  std::vector<Item> items_;
  std::vector<float> instanceData_;
  int frame_ = 0;
};

}  // namespace engine
