/*
 * Draws the 3D picture with OpenGL. Each Draw call uploads the static instances if they changed,
 * then takes the cameras in turn: a shadow map if wanted, the opaque items, the sky and last the
 * see-through items. MakeItems turns what a view sees into items_, the callers sort indices into
 * that list, and DrawItems packs the moving instances and merges neighbours into instanced draws.
 * items_, the stream buffer and the shadow texture are shared by the passes, so each pass must
 * finish before the next refills them. Init has to succeed before Draw, and both need a current GL
 * context, as does Release.
 */
#include "engine/sdl/scene_renderer.h"

#include <algorithm>
#include <tuple>

#include "engine/log.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"

#ifndef GL_TEXTURE_MAX_ANISOTROPY_EXT
#define GL_TEXTURE_MAX_ANISOTROPY_EXT 0x84FE
#define GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT 0x84FF
#endif

namespace engine {
namespace {

// The shaders read this as five vec4 attributes, locations 3 to 7, so one instance takes 80 bytes.
// DrawItems uses the same stride for the static buffer, so StaticInstance has to keep this layout
// too.
constexpr int kInstanceFloats = 20;  // model matrix + colour

// The cofactor matrix equals the inverse transpose times the determinant, and the sign factor
// undoes the flip of a mirrored model. With a scale of (2, 1, 1) the normal (1, 1, 0) becomes (1,
// 2, 0), which is the right direction; the fragment shader normalizes it. For the sky, xyww makes
// z equal w, so the depth after the division is exactly 1.
const char* kLitVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aColor;
uniform mat4 uViewProj;
uniform vec3 uCameraPos;
uniform bool uSky;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  // Normals go through the cofactor matrix: right for any scale, mirrored ones too.
  vec3 a = aModel0.xyz, b = aModel1.xyz, c = aModel2.xyz;
  mat3 cofactor = mat3(cross(b, c), cross(c, a), cross(a, b));
  vNormal = cofactor * aNormal * sign(dot(a, cross(b, c)));
  vWorld = world.xyz;
  vUv = aUv;
  vColor = aColor;
  if (uSky) {
    // Round the eye and on the far plane, so everything drawn before stays in front.
    world = vec4(mat3(model) * aPosition + uCameraPos, 1.0);
    gl_Position = (uViewProj * world).xyww;
  } else {
    gl_Position = uViewProj * world;
  }
}
)";

// Shadow returns 1 for fully lit, also for points outside the map, so a place the map does not
// cover is never dark. The four-tap branch averages samples 0.75 texel away on each diagonal.
// Unlit surfaces skip light and shadow but still get fog, while the sky returns before both. The
// fog share is squared, so it comes in slowly: halfway through the range only a quarter of the fog
// colour is mixed in.
const char* kLitFragment = R"(#version 300 es
precision highp float;
precision highp sampler2DShadow;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform bool uHasTexture;
uniform bool uUnlit;
uniform vec3 uLightDir;     // the way the light travels
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
uniform vec3 uFogColor;
uniform vec2 uFogRange;     // fog starts, fog is full
uniform bool uShadowOn;
uniform sampler2DShadow uShadowMap;
uniform mat4 uLightViewProj;
uniform float uShadowTexel;
uniform int uShadowTaps;
uniform float uShadowBias;
uniform float uShadowNormalOffset;
uniform vec2 uShadowFade;
uniform float uAlphaCutoff;
uniform bool uSky;
out vec4 fragColor;

float Shadow(vec3 n, float dist) {
  vec4 p = uLightViewProj * vec4(vWorld + n * uShadowNormalOffset, 1.0);
  vec3 s = p.xyz / p.w * 0.5 + 0.5;
  if (s.x <= 0.0 || s.x >= 1.0 || s.y <= 0.0 || s.y >= 1.0 || s.z >= 1.0) return 1.0;
  float z = s.z - uShadowBias;
  float lit;
  if (uShadowTaps <= 1) {
    lit = texture(uShadowMap, vec3(s.xy, z));
  } else {
    float o = uShadowTexel * 0.75;
    lit = 0.25 * (texture(uShadowMap, vec3(s.xy + vec2(-o, -o), z)) + texture(uShadowMap, vec3(s.xy + vec2(o, -o), z)) +
                  texture(uShadowMap, vec3(s.xy + vec2(-o, o), z)) + texture(uShadowMap, vec3(s.xy + vec2(o, o), z)));
  }
  return mix(lit, 1.0, smoothstep(uShadowFade.x, uShadowFade.y, dist));
}

void main() {
  vec4 base = vColor;
  if (uHasTexture) base *= texture(uTexture, vUv);
  if (base.a < uAlphaCutoff) discard;
  if (uSky) {
    fragColor = base;
    return;
  }
  vec3 toCamera = uCameraPos - vWorld;
  float dist = length(toCamera);
  vec3 color = base.rgb;
  if (!uUnlit) {
    vec3 n = normalize(vNormal);
    vec3 l = -uLightDir;
    float diffuse = max(dot(n, l), 0.0);
    float shadow = 1.0;
    if (uShadowOn && diffuse > 0.0) shadow = Shadow(n, dist);
    vec3 h = normalize(l + toCamera / max(dist, 1e-4));
    float specular = diffuse > 0.0 ? pow(max(dot(n, h), 0.0), 40.0) * 0.18 : 0.0;
    float sky = 0.82 + 0.18 * n.y;  // a little more light from above than from below
    color = base.rgb * (uAmbient * sky + uLightColor * diffuse * shadow) + uLightColor * specular * shadow;
  }
  float fog = clamp((dist - uFogRange.x) / max(uFogRange.y - uFogRange.x, 1e-3), 0.0, 1.0);
  color = mix(color, uFogColor, fog * fog);
  fragColor = vec4(color, base.a);
}
)";

// Uses the same attribute locations as the lit shader, so the meshes' vertex arrays and the
// instance pointers set in DrawItems serve both programs. The colour at location 7 is simply not
// read.
const char* kDepthVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
uniform mat4 uViewProj;
void main() {
  gl_Position = uViewProj * (mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0));
}
)";

// Empty because the shadow pass keeps only depth, which the rasterizer writes without any output
// from the shader.
const char* kDepthFragment = R"(#version 300 es
precision mediump float;
void main() {}
)";

}  // namespace

SceneRenderer::SceneRenderer() = default;
SceneRenderer::~SceneRenderer() = default;

// Stops at the first failure and leaves what was already made in the members, where Release finds
// it by its non-zero handle.
bool SceneRenderer::Init(std::string* error) {
  litProgram_ = gl::BuildProgram("lit", kLitVertex, kLitFragment, error);
  if (!litProgram_) return false;
  depthProgram_ = gl::BuildProgram("depth", kDepthVertex, kDepthFragment, error);
  if (!depthProgram_) return false;
  GLuint p = litProgram_;
  u_.viewProj = glGetUniformLocation(p, "uViewProj");
  u_.lightViewProj = glGetUniformLocation(p, "uLightViewProj");
  u_.hasTexture = glGetUniformLocation(p, "uHasTexture");
  u_.unlit = glGetUniformLocation(p, "uUnlit");
  u_.lightDir = glGetUniformLocation(p, "uLightDir");
  u_.lightColor = glGetUniformLocation(p, "uLightColor");
  u_.ambient = glGetUniformLocation(p, "uAmbient");
  u_.cameraPos = glGetUniformLocation(p, "uCameraPos");
  u_.fogColor = glGetUniformLocation(p, "uFogColor");
  u_.fogRange = glGetUniformLocation(p, "uFogRange");
  u_.shadowOn = glGetUniformLocation(p, "uShadowOn");
  u_.shadowMap = glGetUniformLocation(p, "uShadowMap");
  u_.shadowTexel = glGetUniformLocation(p, "uShadowTexel");
  u_.shadowTaps = glGetUniformLocation(p, "uShadowTaps");
  u_.shadowBias = glGetUniformLocation(p, "uShadowBias");
  u_.shadowNormalOffset = glGetUniformLocation(p, "uShadowNormalOffset");
  u_.shadowFade = glGetUniformLocation(p, "uShadowFade");
  u_.alphaCutoff = glGetUniformLocation(p, "uAlphaCutoff");
  u_.tex = glGetUniformLocation(p, "uTexture");
  u_.sky = glGetUniformLocation(p, "uSky");
  depthViewProj_ = glGetUniformLocation(depthProgram_, "uViewProj");
  glUseProgram(litProgram_);
  // The texture units are fixed here once: 0 for the item's texture, 1 for the shadow map.
  // DrawCamera and BindLook bind to these units and never set the sampler uniforms again.
  glUniform1i(u_.tex, 0);
  glUniform1i(u_.shadowMap, 1);
  glUseProgram(0);

  glGenBuffers(1, &instanceVbo_);
  glGenBuffers(1, &staticVbo_);
  // A sampler object bound to a unit overrides the texture's own filter and wrap settings.
  // BindLook picks one of these two by the item's smooth flag.
  glGenSamplers(1, &samplerRepeat_);
  glSamplerParameteri(samplerRepeat_, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glSamplerParameteri(samplerRepeat_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glSamplerParameteri(samplerRepeat_, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glSamplerParameteri(samplerRepeat_, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glGenSamplers(1, &samplerRepeatNearest_);
  glSamplerParameteri(samplerRepeatNearest_, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glSamplerParameteri(samplerRepeatNearest_, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glSamplerParameteri(samplerRepeatNearest_, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glSamplerParameteri(samplerRepeatNearest_, GL_TEXTURE_WRAP_T, GL_REPEAT);
  anisotropySupported_ = gl::HasExtension("GL_EXT_texture_filter_anisotropic");
  if (anisotropySupported_) glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &maxAnisotropy_);

  // A 1x1 depth texture stands in for the shadow map when shadows are off, so the
  // shadow sampler always has a complete texture of its own type.
  glGenTextures(1, &dummyShadow_);
  glBindTexture(GL_TEXTURE_2D, dummyShadow_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, 1, 1, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  // A sampler2DShadow lookup needs the compare mode set; without it the result is undefined.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindTexture(GL_TEXTURE_2D, 0);
  if (gl::CheckError("SceneRenderer::Init") != GL_NO_ERROR) {
    if (error) *error = "OpenGL error while setting up the 3D renderer";
    return false;
  }
  return true;
}

// Each handle is zeroed after its deletion, so a second call does not delete these objects again.
void SceneRenderer::Release() {
  cache_.ReleaseAll();
  if (litProgram_) glDeleteProgram(litProgram_);
  if (depthProgram_) glDeleteProgram(depthProgram_);
  if (instanceVbo_) glDeleteBuffers(1, &instanceVbo_);
  if (staticVbo_) glDeleteBuffers(1, &staticVbo_);
  // The static buffer is gone, so the remembered version must go with it; otherwise UploadStatics
  // would take an unchanged version for one already on the GPU and leave a new buffer unfilled.
  uploadedStaticVersion_ = 0;
  if (samplerRepeat_) glDeleteSamplers(1, &samplerRepeat_);
  if (samplerRepeatNearest_) glDeleteSamplers(1, &samplerRepeatNearest_);
  if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
  if (shadowTexture_) glDeleteTextures(1, &shadowTexture_);
  if (dummyShadow_) glDeleteTextures(1, &dummyShadow_);
  litProgram_ = depthProgram_ = instanceVbo_ = staticVbo_ = samplerRepeat_ = samplerRepeatNearest_ = 0;
  shadowFbo_ = shadowTexture_ = dummyShadow_ = 0;
  shadowSize_ = 0;
}

// The statics are uploaded once before the camera loop because every camera draws from the same
// static buffer.
void SceneRenderer::Draw(const DrawList& list, const RenderSettings& settings, const QualityPreset& preset,
                         GLuint targetFbo, RenderStats& stats) {
  // The sweep runs on every 30th call, and before any item is made, since items hold pointers into
  // the cache until they are drawn.
  if ((++frame_ % 30) == 0) cache_.Sweep();
  static const StaticBatches kNoStatics;
  const StaticBatches& statics = list.statics ? *list.statics : kNoStatics;
  if (UploadStatics(statics)) stats.staticUploads++;

  // At most 4, and less where the driver allows less: a limit of 16 gives 4, a limit of 2 gives 2.
  // A value of 1 turns the filter off. The sampler keeps its setting between frames, so it is
  // touched only when the value changes.
  float anisotropy = preset.anisotropic && anisotropySupported_ ? std::min(4.0f, maxAnisotropy_) : 1.0f;
  if (anisotropySupported_ && anisotropy != appliedAnisotropy_) {
    glSamplerParameterf(samplerRepeat_, GL_TEXTURE_MAX_ANISOTROPY_EXT, anisotropy);
    appliedAnisotropy_ = anisotropy;
  }
  for (const CameraView& view : list.cameras)
    DrawCamera(view, list.sun, statics, settings, preset, targetFbo, stats);
  glBindVertexArray(0);
  // A sampler left on unit 0 would go on overriding the settings of whatever texture is drawn from
  // that unit next.
  glBindSampler(0, 0);
}

// Replaces the whole buffer when the version differs from the last one uploaded, and returns
// whether it did. The batches' first and count index into this buffer, so it must match the
// batches being drawn.
bool SceneRenderer::UploadStatics(const StaticBatches& statics) {
  if (statics.version() == uploadedStaticVersion_) return false;
  uploadedStaticVersion_ = statics.version();
  const auto& instances = statics.instances();
  glBindBuffer(GL_ARRAY_BUFFER, staticVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(StaticInstance)),
               instances.empty() ? nullptr : instances.data(), GL_STATIC_DRAW);
  return true;
}

// Fills in what moving items and static batches have in common. Returns false when the mesh cannot
// be drawn, and the caller then drops the item. A texture that is not valid is passed over,
// leaving the item to its colour. Blending is wanted if either the caller or the texture says so.
bool SceneRenderer::Describe(const std::shared_ptr<Mesh>& mesh, const std::shared_ptr<Texture>& texture, bool unlit,
                             bool seeThrough, bool sky, Item& item) {
  const GpuMesh& gpu = cache_.Mesh(mesh, instanceVbo_);
  if (!gpu.drawable) return false;
  item.mesh = &gpu;
  item.unlit = unlit;
  item.blend = seeThrough;
  item.sky = sky;
  if (texture) {
    const GpuTexture& tex = cache_.Texture(texture);
    if (tex.valid) {
      item.texture = tex.id;
      item.smooth = tex.smooth;
      item.blend = item.blend || tex.translucent;
    }
  }
  return true;
}

// Empties items_ first, so indices from an earlier call no longer mean anything. Moving items
// point into visible.items, which must stay unchanged until they are drawn; their place in the
// stream buffer is set later, by DrawItems. Static batches already know their place in the static
// buffer.
void SceneRenderer::MakeItems(const VisibleSet& visible, const StaticBatches& statics, bool shadowPass) {
  static const Material kDefaultMaterial{};
  items_.clear();
  for (const DrawItem& d : visible.items) {
    const MeshRenderer& r = *d.renderer;
    const Material& material = r.sharedMaterial() ? *r.sharedMaterial() : kDefaultMaterial;
    Item item;
    // The alpha limit of 0.995 lets a nearly full value count as opaque: 254/255 (0.996) is drawn
    // as opaque, 253/255 (0.992) is blended.
    if (!Describe(r.mesh, material.mainTexture, material.unlit, material.color.a < 0.995f, material.sky, item))
      continue;
    // See-through, unlit and sky items cast no shadow.
    if (shadowPass && (item.blend || item.unlit || item.sky)) continue;
    item.moving = &d;
    item.buffer = instanceVbo_;
    item.center = d.center;
    items_.push_back(item);
  }
  for (uint32_t index : visible.staticBatches) {
    const StaticBatch& b = statics.batches()[index];
    Item item;
    if (!Describe(b.mesh, b.texture, b.unlit, b.seeThrough, b.sky, item)) continue;
    if (shadowPass && (item.blend || item.unlit || item.sky)) continue;
    item.buffer = staticVbo_;
    item.first = b.first;
    item.count = b.count;
    // A whole batch is sorted by the middle of its box, so a see-through batch lies as one piece
    // in front of or behind the others.
    item.center = (b.min + b.max) * 0.5f;
    items_.push_back(item);
  }
}

// Does nothing while the size stays the same. A new size reallocates the same texture in place, so
// cameras with maps of different sizes cause a reallocation at each change.
void SceneRenderer::EnsureShadowTarget(int size) {
  if (shadowSize_ == size && shadowFbo_) return;
  if (!shadowTexture_) glGenTextures(1, &shadowTexture_);
  glBindTexture(GL_TEXTURE_2D, shadowTexture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  // With the compare mode on, linear filtering typically blends the results of neighbouring
  // comparisons, which softens the shadow's edge even with a single tap.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  if (!shadowFbo_) glGenFramebuffers(1, &shadowFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
  GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) LogError("shadow map framebuffer is incomplete");
  shadowSize_ = size;
}

// Sorts by mesh, then buffer, then place, so that DrawItems finds long runs; looks do not matter
// when only depth is drawn. It changes the framebuffer, viewport and program, which DrawCamera
// sets again afterwards.
void SceneRenderer::RenderShadowMap(const ShadowView& shadow, const StaticBatches& statics, RenderStats& stats) {
  MakeItems(shadow.casters, statics, true);
  std::vector<int> order(items_.size());
  for (int i = 0; i < static_cast<int>(order.size()); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](int a, int b) {
    return std::make_tuple(items_[a].mesh, items_[a].buffer, items_[a].first) <
           std::make_tuple(items_[b].mesh, items_[b].buffer, items_[b].first);
  });

  EnsureShadowTarget(shadow.mapSize);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glViewport(0, 0, shadowSize_, shadowSize_);
  // glClear obeys the scissor box and the depth mask, so both must be out of the way for the whole
  // map to be cleared.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes the stored depth away from the light, more on steep surfaces, so that a lit surface
  // does not shade itself. The bias and normal offset in the lit shader work to the same end.
  glPolygonOffset(1.5f, 3.0f);
  glUseProgram(depthProgram_);
  glUniformMatrix4fv(depthViewProj_, 1, GL_FALSE, shadow.lightViewProjection.m);
  DrawItems(order, true, stats);
  glDisable(GL_POLYGON_OFFSET_FILL);
}

// The shadow map is rendered right before the camera's own picture because the next camera with
// shadows overwrites the same texture.
void SceneRenderer::DrawCamera(const CameraView& view, const SunLight& sun, const StaticBatches& statics,
                               const RenderSettings& settings, const QualityPreset& preset, GLuint targetFbo,
                               RenderStats& stats) {
  const Camera& camera = *view.camera;
  glEnable(GL_DEPTH_TEST);
  // The sky lies at depth 1, the same as the cleared buffer, so a plain GL_LESS would reject it.
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // Clockwise triangles are the front faces here, in the shadow pass as well.
  glFrontFace(GL_CW);
  glDisable(GL_BLEND);

  const bool shadows = view.shadow.on && sun.on;
  if (shadows) RenderShadowMap(view.shadow, statics, stats);

  glBindFramebuffer(GL_FRAMEBUFFER, targetFbo);
  glViewport(view.x, view.y, view.width, view.height);
  // The viewport does not limit glClear, but the scissor box does: a camera that covers part of
  // the target clears only its own part.
  glScissor(view.x, view.y, view.width, view.height);
  glEnable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  if (camera.clearColor) {
    glClearColor(camera.background.r, camera.background.g, camera.background.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else {
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  glDisable(GL_SCISSOR_TEST);

  const Vec3 eye = view.eye;
  glUseProgram(litProgram_);
  glUniformMatrix4fv(u_.viewProj, 1, GL_FALSE, view.viewProjection.m);
  glUniform3f(u_.lightDir, sun.direction.x, sun.direction.y, sun.direction.z);
  glUniform3f(u_.lightColor, sun.color.x, sun.color.y, sun.color.z);
  glUniform3f(u_.ambient, settings.ambient.r, settings.ambient.g, settings.ambient.b);
  glUniform3f(u_.cameraPos, eye.x, eye.y, eye.z);
  glUniform3f(u_.fogColor, settings.fogColor.r, settings.fogColor.g, settings.fogColor.b);
  // Fog begins at 60% of the far clip distance. With a far clip of 500 it starts at 300 and is
  // full at 500; at 400 the share is 0.5, squared to 0.25.
  glUniform2f(u_.fogRange, view.farClip * 0.6f, view.farClip);
  glUniform1i(u_.shadowOn, shadows ? 1 : 0);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadows ? shadowTexture_ : dummyShadow_);
  // Unit 0 has to be active again, since BindLook binds to whichever unit is active.
  glActiveTexture(GL_TEXTURE0);
  if (shadows) {
    const float shadowFar = view.shadow.distance;
    glUniformMatrix4fv(u_.lightViewProj, 1, GL_FALSE, view.shadow.lightViewProjection.m);
    glUniform1f(u_.shadowTexel, 1.0f / static_cast<float>(shadowSize_));
    glUniform1i(u_.shadowTaps, preset.shadowTaps);
    // The bias shrinks as the map's depth range grows: a range of 100 gives 0.0002 on the map's 0
    // to 1 scale.
    glUniform1f(u_.shadowBias, 0.02f / view.shadow.depthRange);
    glUniform1f(u_.shadowNormalOffset, view.shadow.texelWorld * 1.2f);
    // Shadows fade out before their distance ends, so no hard border shows: for a distance of 100
    // the fade runs from 80 to 98.
    glUniform2f(u_.shadowFade, shadowFar * 0.8f, shadowFar * 0.98f);
  }

  MakeItems(view.visible, statics, false);
  std::vector<int> opaque, blended, sky;
  for (int i = 0; i < static_cast<int>(items_.size()); ++i)
    (items_[i].sky ? sky : items_[i].blend ? blended : opaque).push_back(i);
  // Look first, to save state changes, then mesh and place, so that instances next to each other
  // in a buffer become one draw. The depth test lets the opaque items go out in this order.
  auto key = [&](const Item& it) {
    return std::make_tuple(it.unlit, it.texture, it.smooth, it.mesh, it.buffer, it.first);
  };
  std::sort(opaque.begin(), opaque.end(), [&](int a, int b) { return key(items_[a]) < key(items_[b]); });
  // Alpha is not negative in normal use, so a cutoff of -1 discards nothing.
  glUniform1f(u_.alphaCutoff, -1.0f);
  DrawItems(opaque, false, stats);

  if (!sky.empty()) {
    // Last of the opaque things: it only fills what nothing else covered.
    glUniform1i(u_.sky, 1);
    // The sky is still tested against depth but writes none. It has to come before the see-through
    // items, which mix with the colour already in the target.
    glDepthMask(GL_FALSE);
    DrawItems(sky, false, stats);
    glDepthMask(GL_TRUE);
    glUniform1i(u_.sky, 0);
  }

  if (!blended.empty()) {
    // Back to front; neighbours with the same look still go out together.
    std::vector<float> dist(items_.size());
    // Indexed by item, not by position in blended, because the sort compares item indices.
    for (int i : blended) dist[i] = (items_[i].center - eye).Length();
    std::stable_sort(blended.begin(), blended.end(), [&](int a, int b) { return dist[a] > dist[b]; });
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: drawing alpha 0.5 over 1
    // gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // With depth writes on, a see-through item could hide parts of another one drawn after it.
    glDepthMask(GL_FALSE);
    // Drops pixels that would hardly show, with an alpha of 1/255 (about 0.0039) or less.
    glUniform1f(u_.alphaCutoff, 0.004f);
    DrawItems(blended, false, stats);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  // Puts culling and winding back to the GL defaults for whatever is drawn next.
  glDisable(GL_CULL_FACE);
  glFrontFace(GL_CCW);
}

// Needs the lit program in use. Without a texture the old texture and sampler stay bound, which
// does no harm because uHasTexture keeps the shader from using them.
void SceneRenderer::BindLook(const Item& item) {
  glUniform1i(u_.unlit, item.unlit ? 1 : 0);
  glUniform1i(u_.hasTexture, item.texture ? 1 : 0);
  if (item.texture) {
    glBindTexture(GL_TEXTURE_2D, item.texture);
    glBindSampler(0, item.smooth ? samplerRepeat_ : samplerRepeatNearest_);
  }
}

// Draws the items in the given order with the program and framebuffer the caller has set. Each
// call refills the stream buffer and rewrites the place of its moving items, so those places hold
// for this call only.
void SceneRenderer::DrawItems(const std::vector<int>& order, bool shadowPass, RenderStats& stats) {
  if (order.empty()) return;
  static const Material kDefaultMaterial{};
  // Moving instances go into the stream buffer in drawing order, so runs stay contiguous.
  instanceData_.clear();
  for (int index : order) {
    Item& it = items_[index];
    if (!it.moving) continue;
    const MeshRenderer& r = *it.moving->renderer;
    const Color color = (r.sharedMaterial() ? *r.sharedMaterial() : kDefaultMaterial).color;
    // The index of the instance about to be added: with two already packed the data holds 40
    // floats, so this one gets 2.
    it.first = static_cast<uint32_t>(instanceData_.size() / kInstanceFloats);
    const float* model = it.moving->model.m;
    instanceData_.insert(instanceData_.end(), model, model + 16);
    instanceData_.insert(instanceData_.end(), {color.r, color.g, color.b, color.a});
  }
  if (!instanceData_.empty()) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    // Asking for fresh storage first lets the driver keep the old contents for draws still in
    // flight, such as the shadow pass, rather than wait for them.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceData_.size() * sizeof(float)), nullptr,
                 GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(instanceData_.size() * sizeof(float)),
                    instanceData_.data());
  }

  auto sameLook = [&](const Item& a, const Item& b) {
    if (a.mesh != b.mesh) return false;
    if (shadowPass) return true;
    return a.texture == b.texture && a.unlit == b.unlit && a.smooth == b.smooth;
  };
  const Item* bound = nullptr;
  for (std::size_t start = 0; start < order.size();) {
    const Item& first = items_[order[start]];
    uint32_t count = first.count;
    std::size_t end = start + 1;
    for (; end < order.size(); ++end) {
      const Item& next = items_[order[end]];
      // A run grows only while the next item begins where the run ends, in the same buffer. A run
      // at 5 with 3 instances takes in an item at 8, but one at 9 starts a new draw.
      if (!sameLook(first, next) || next.buffer != first.buffer || next.first != first.first + count) break;
      count += next.count;
    }
    // bound starts as null in each call, so the first run of a colour pass sets its look whatever
    // an earlier call left behind.
    if (!shadowPass && (!bound || bound->texture != first.texture || bound->unlit != first.unlit ||
                        bound->smooth != first.smooth)) {
      BindLook(first);
      bound = &first;
    }
    const GpuMesh& mesh = *first.mesh;
    glBindVertexArray(mesh.vao);
    glBindBuffer(GL_ARRAY_BUFFER, first.buffer);
    // OpenGL ES 3.0 has no base instance for draws, so the attribute pointers are moved instead: a
    // run starting at instance 3 begins at byte 240, and each of the five vec4s lies 16 bytes
    // after the last. The pointer call captures the buffer bound at that moment, so the bind must
    // come first.
    const std::size_t base = static_cast<std::size_t>(first.first) * kInstanceFloats * sizeof(float);
    for (GLuint i = 0; i < 5; ++i) {
      glVertexAttribPointer(kAttribModel0 + i, 4, GL_FLOAT, GL_FALSE, kInstanceFloats * sizeof(float),
                            reinterpret_cast<void*>(base + i * 4 * sizeof(float)));
    }
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, mesh.indexType, nullptr, static_cast<GLsizei>(count));
    stats.drawCalls++;
    // Counted for each instance, and in the shadow pass too.
    stats.triangles += mesh.triangles * count;
    start = end;
  }
}

}  // namespace engine
