#include "engine/sdl/scene_renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <tuple>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene.h"

#ifndef GL_TEXTURE_MAX_ANISOTROPY_EXT
#define GL_TEXTURE_MAX_ANISOTROPY_EXT 0x84FE
#define GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT 0x84FF
#endif

namespace engine {
namespace {

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
constexpr int kInstanceFloats = 20;  // model matrix + colour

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

const char* kDepthFragment = R"(#version 300 es
precision mediump float;
void main() {}
)";

Mat4 Ortho(float l, float r, float b, float t, float n, float f) {
  Mat4 m;
  std::fill(std::begin(m.m), std::end(m.m), 0.0f);
  m.m[0] = 2 / (r - l);
  m.m[5] = 2 / (t - b);
  m.m[10] = -2 / (f - n);
  m.m[12] = -(r + l) / (r - l);
  m.m[13] = -(t + b) / (t - b);
  m.m[14] = -(f + n) / (f - n);
  m.m[15] = 1;
  return m;
}

// The six planes of a view-projection matrix, normals pointing inwards.
void FrustumPlanes(const Mat4& vp, Vec3 normals[6], float d[6]) {
  auto row = [&](int r) { return std::array<float, 4>{vp.m[r], vp.m[4 + r], vp.m[8 + r], vp.m[12 + r]}; };
  auto r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
  std::array<float, 4> planes[6];
  for (int i = 0; i < 4; ++i) {
    planes[0][i] = r3[i] + r0[i];
    planes[1][i] = r3[i] - r0[i];
    planes[2][i] = r3[i] + r1[i];
    planes[3][i] = r3[i] - r1[i];
    planes[4][i] = r3[i] + r2[i];
    planes[5][i] = r3[i] - r2[i];
  }
  for (int p = 0; p < 6; ++p) {
    Vec3 n{planes[p][0], planes[p][1], planes[p][2]};
    float len = n.Length();
    if (len <= 0) len = 1;
    normals[p] = n * (1.0f / len);
    d[p] = planes[p][3] / len;
  }
}

bool SphereVisible(const Vec3 normals[6], const float d[6], Vec3 c, float r) {
  for (int p = 0; p < 6; ++p)
    if (Dot(normals[p], c) + d[p] < -r) return false;
  return true;
}

float MaxScale(const Mat4& m) {
  auto col = [&](int c) { return Vec3{m.m[c * 4], m.m[c * 4 + 1], m.m[c * 4 + 2]}.Length(); };
  return std::max({col(0), col(1), col(2)});
}

}  // namespace

QualityPreset PresetFor(int level) {
  QualityPreset p;
  level = std::clamp(level, 0, 5);
  if (level >= 1) p.anisotropic = true;
  if (level == 2) p.msaaSamples = 2;
  if (level >= 3) p.msaaSamples = 4;
  if (level == 4) {
    p.shadowMapSize = 1024;
    p.shadowTaps = 1;
    p.shadowDistance = 45;
  }
  if (level == 5) {
    p.shadowMapSize = 2048;
    p.shadowTaps = 4;
    p.shadowDistance = 70;
  }
  return p;
}

SceneRenderer::SceneRenderer() = default;
SceneRenderer::~SceneRenderer() = default;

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
  glUniform1i(u_.tex, 0);
  glUniform1i(u_.shadowMap, 1);
  glUseProgram(0);

  glGenBuffers(1, &instanceVbo_);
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
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindTexture(GL_TEXTURE_2D, 0);
  if (gl::CheckError("SceneRenderer::Init") != GL_NO_ERROR) {
    if (error) *error = "OpenGL error while setting up the 3D renderer";
    return false;
  }
  return true;
}

void SceneRenderer::Release() {
  cache_.ReleaseAll();
  if (litProgram_) glDeleteProgram(litProgram_);
  if (depthProgram_) glDeleteProgram(depthProgram_);
  if (instanceVbo_) glDeleteBuffers(1, &instanceVbo_);
  if (samplerRepeat_) glDeleteSamplers(1, &samplerRepeat_);
  if (samplerRepeatNearest_) glDeleteSamplers(1, &samplerRepeatNearest_);
  if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
  if (shadowTexture_) glDeleteTextures(1, &shadowTexture_);
  if (dummyShadow_) glDeleteTextures(1, &dummyShadow_);
  litProgram_ = depthProgram_ = instanceVbo_ = samplerRepeat_ = samplerRepeatNearest_ = 0;
  shadowFbo_ = shadowTexture_ = dummyShadow_ = 0;
  shadowSize_ = 0;
}

const Mat4& SceneRenderer::WorldOf(const GameObject& object) {
  auto it = worldMemo_.find(&object);
  if (it != worldMemo_.end()) return it->second;
  Mat4 local = Mat4::Trs(object.localPosition(), object.localRotation(), object.localScale());
  Mat4 world = object.parent() ? WorldOf(*object.parent()) * local : local;
  return worldMemo_.emplace(&object, world).first->second;
}

void SceneRenderer::Gather(Scene& scene) {
  items_.clear();
  worldMemo_.clear();
  static const Material kDefaultMaterial{};
  for (MeshRenderer* r : scene.FindComponents<MeshRenderer>()) {
    if (!r->enabled || !r->mesh) continue;
    const GpuMesh& mesh = cache_.Mesh(r->mesh, instanceVbo_);
    if (!mesh.drawable) continue;
    const Material& material = r->sharedMaterial() ? *r->sharedMaterial() : kDefaultMaterial;
    if (material.color.a <= 0.0f) continue;
    Item item;
    item.mesh = &mesh;
    item.unlit = material.unlit;
    item.color = material.color;
    item.blend = material.color.a < 0.995f;
    item.sky = material.sky;
    if (material.mainTexture) {
      const GpuTexture& tex = cache_.Texture(material.mainTexture);
      if (tex.valid) {
        item.texture = tex.id;
        item.smooth = tex.smooth;
        item.blend = item.blend || tex.translucent;
      }
    }
    item.model = WorldOf(r->gameObject());
    item.center = item.model.TransformPoint(mesh.center);
    item.radius = mesh.radius * MaxScale(item.model);
    items_.push_back(item);
  }

  light_ = Light{};
  for (engine::Light* l : scene.FindComponents<engine::Light>()) {
    if (!l->enabled) continue;
    light_.on = true;
    light_.direction = Normalized(l->gameObject().forward());
    if (light_.direction.Length() == 0) light_.direction = {0, -1, 0};
    light_.color = Vec3{l->color.r, l->color.g, l->color.b} * l->intensity;
    break;
  }
}

void SceneRenderer::Draw(Scene& scene, const RenderSettings& settings, const QualityPreset& preset, int width,
                         int height, GLuint targetFbo, RenderStats& stats) {
  if ((++frame_ % 30) == 0) cache_.Sweep();
  Gather(scene);

  float anisotropy = preset.anisotropic && anisotropySupported_ ? std::min(4.0f, maxAnisotropy_) : 1.0f;
  if (anisotropySupported_ && anisotropy != appliedAnisotropy_) {
    glSamplerParameterf(samplerRepeat_, GL_TEXTURE_MAX_ANISOTROPY_EXT, anisotropy);
    appliedAnisotropy_ = anisotropy;
  }

  std::vector<Camera*> cameras;
  for (Camera* c : scene.FindComponents<Camera>())
    if (c->enabled) cameras.push_back(c);
  std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  for (Camera* camera : cameras) DrawCamera(*camera, settings, preset, width, height, targetFbo, stats);
  glBindVertexArray(0);
  glBindSampler(0, 0);
}

void SceneRenderer::EnsureShadowTarget(int size) {
  if (shadowSize_ == size && shadowFbo_) return;
  if (!shadowTexture_) glGenTextures(1, &shadowTexture_);
  glBindTexture(GL_TEXTURE_2D, shadowTexture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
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

bool SceneRenderer::RenderShadowMap(const Camera& camera, float aspect, const QualityPreset& preset,
                                    RenderStats& stats, Mat4& lightViewProj, float& texelWorld, float& depthRange) {
  const GameObject& eyeObject = camera.gameObject();
  Vec3 eye = eyeObject.position();
  Vec3 f = Normalized(eyeObject.forward()), up = Normalized(eyeObject.up()), right = Normalized(eyeObject.right());
  float nearD = std::max(camera.nearClip, 0.01f);
  float farD = std::min(camera.farClip, preset.shadowDistance);
  if (farD <= nearD) return false;

  // A sphere around the visible slice of the view, so the map does not swim as the
  // camera turns; its centre is snapped to whole texels so it does not shimmer as it moves.
  float tanY = std::tan(std::clamp(camera.fieldOfView, 1.0f, 179.0f) * kDegToRad * 0.5f), tanX = tanY * aspect;
  Vec3 corners[8];
  int k = 0;
  for (float d : {nearD, farD})
    for (float sx : {-1.0f, 1.0f})
      for (float sy : {-1.0f, 1.0f}) corners[k++] = eye + f * d + right * (sx * d * tanX) + up * (sy * d * tanY);
  Vec3 center{};
  for (const Vec3& c : corners) center = center + c * 0.125f;
  float radius = 0;
  for (const Vec3& c : corners) radius = std::max(radius, (c - center).Length());
  radius = std::ceil(radius * 4.0f) / 4.0f;

  Vec3 l = light_.direction;
  Vec3 lightUp = std::fabs(l.y) > 0.99f ? Vec3{0, 0, 1} : Vec3{0, 1, 0};
  Mat4 view = Mat4::LookAt({0, 0, 0}, l, lightUp);
  Vec3 c = view.TransformPoint(center);
  texelWorld = 2 * radius / static_cast<float>(preset.shadowMapSize);
  c.x = std::floor(c.x / texelWorld) * texelWorld;
  c.y = std::floor(c.y / texelWorld) * texelWorld;
  const float behind = 120;  // casters between the light and the slice
  float depthCenter = -c.z;
  float nearZ = depthCenter - radius - behind, farZ = depthCenter + radius;
  depthRange = farZ - nearZ;
  lightViewProj = Ortho(c.x - radius, c.x + radius, c.y - radius, c.y + radius, nearZ, farZ) * view;

  Vec3 normals[6];
  float d[6];
  FrustumPlanes(lightViewProj, normals, d);
  std::vector<int> order;
  for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
    const Item& it = items_[i];
    if (it.blend || it.unlit || it.sky) continue;
    if (SphereVisible(normals, d, it.center, it.radius)) order.push_back(i);
  }
  std::sort(order.begin(), order.end(), [&](int a, int b) { return items_[a].mesh < items_[b].mesh; });

  EnsureShadowTarget(preset.shadowMapSize);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glViewport(0, 0, shadowSize_, shadowSize_);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 3.0f);
  glUseProgram(depthProgram_);
  glUniformMatrix4fv(depthViewProj_, 1, GL_FALSE, lightViewProj.m);
  DrawItems(order, true, stats);
  glDisable(GL_POLYGON_OFFSET_FILL);
  return true;
}

void SceneRenderer::DrawCamera(const Camera& camera, const RenderSettings& settings, const QualityPreset& preset,
                               int width, int height, GLuint targetFbo, RenderStats& stats) {
  const ViewportRect& v = camera.viewport;
  int vx = static_cast<int>(std::lround(std::clamp(v.x, 0.0f, 1.0f) * width));
  int vy = static_cast<int>(std::lround(std::clamp(v.y, 0.0f, 1.0f) * height));
  int vx1 = static_cast<int>(std::lround(std::clamp(v.x + v.width, 0.0f, 1.0f) * width));
  int vy1 = static_cast<int>(std::lround(std::clamp(v.y + v.height, 0.0f, 1.0f) * height));
  int vw = vx1 - vx, vh = vy1 - vy;
  if (vw <= 0 || vh <= 0) return;
  float aspect = static_cast<float>(vw) / static_cast<float>(vh);
  float nearClip = std::max(camera.nearClip, 0.001f);
  float farClip = std::max(camera.farClip, nearClip * 1.01f);
  const float fov = std::clamp(camera.fieldOfView, 1.0f, 179.0f);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);
  glDisable(GL_BLEND);

  Mat4 lightViewProj;
  float texelWorld = 0, depthRange = 1;
  bool shadows = preset.shadowMapSize > 0 && light_.on &&
                 RenderShadowMap(camera, aspect, preset, stats, lightViewProj, texelWorld, depthRange);

  glBindFramebuffer(GL_FRAMEBUFFER, targetFbo);
  glViewport(vx, vy, vw, vh);
  glScissor(vx, vy, vw, vh);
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

  const GameObject& eyeObject = camera.gameObject();
  Vec3 eye = eyeObject.position();
  Mat4 view = Mat4::LookAt(eye, eyeObject.forward(), eyeObject.up());
  Mat4 proj = Mat4::Perspective(fov, aspect, nearClip, farClip);
  Mat4 viewProj = proj * view;

  glUseProgram(litProgram_);
  glUniformMatrix4fv(u_.viewProj, 1, GL_FALSE, viewProj.m);
  glUniform3f(u_.lightDir, light_.direction.x, light_.direction.y, light_.direction.z);
  glUniform3f(u_.lightColor, light_.color.x, light_.color.y, light_.color.z);
  glUniform3f(u_.ambient, settings.ambient.r, settings.ambient.g, settings.ambient.b);
  glUniform3f(u_.cameraPos, eye.x, eye.y, eye.z);
  glUniform3f(u_.fogColor, settings.fogColor.r, settings.fogColor.g, settings.fogColor.b);
  glUniform2f(u_.fogRange, farClip * 0.6f, farClip);
  glUniform1i(u_.shadowOn, shadows ? 1 : 0);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadows ? shadowTexture_ : dummyShadow_);
  glActiveTexture(GL_TEXTURE0);
  if (shadows) {
    float shadowFar = std::min(farClip, preset.shadowDistance);
    glUniformMatrix4fv(u_.lightViewProj, 1, GL_FALSE, lightViewProj.m);
    glUniform1f(u_.shadowTexel, 1.0f / static_cast<float>(shadowSize_));
    glUniform1i(u_.shadowTaps, preset.shadowTaps);
    glUniform1f(u_.shadowBias, 0.02f / depthRange);
    glUniform1f(u_.shadowNormalOffset, texelWorld * 1.2f);
    glUniform2f(u_.shadowFade, shadowFar * 0.8f, shadowFar * 0.98f);
  }

  Vec3 normals[6];
  float d[6];
  FrustumPlanes(viewProj, normals, d);
  std::vector<int> opaque, blended, sky;
  for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
    const Item& it = items_[i];
    if (it.sky) {
      sky.push_back(i);
      continue;
    }
    if (!SphereVisible(normals, d, it.center, it.radius)) continue;
    (it.blend ? blended : opaque).push_back(i);
  }
  auto key = [&](const Item& it) { return std::make_tuple(it.unlit, it.texture, it.smooth, it.mesh); };
  std::sort(opaque.begin(), opaque.end(), [&](int a, int b) { return key(items_[a]) < key(items_[b]); });
  glUniform1f(u_.alphaCutoff, -1.0f);
  DrawItems(opaque, false, stats);

  if (!sky.empty()) {
    // Last of the opaque things: it only fills what nothing else covered.
    glUniform1i(u_.sky, 1);
    glDepthMask(GL_FALSE);
    DrawItems(sky, false, stats);
    glDepthMask(GL_TRUE);
    glUniform1i(u_.sky, 0);
  }

  if (!blended.empty()) {
    // Back to front; neighbours with the same look still go out together.
    std::vector<float> dist(items_.size());
    for (int i : blended) dist[i] = (items_[i].center - eye).Length();
    std::stable_sort(blended.begin(), blended.end(), [&](int a, int b) { return dist[a] > dist[b]; });
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glUniform1f(u_.alphaCutoff, 0.004f);
    DrawItems(blended, false, stats);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  glDisable(GL_CULL_FACE);
  glFrontFace(GL_CCW);
}

void SceneRenderer::BindLook(const Item& item) {
  glUniform1i(u_.unlit, item.unlit ? 1 : 0);
  glUniform1i(u_.hasTexture, item.texture ? 1 : 0);
  if (item.texture) {
    glBindTexture(GL_TEXTURE_2D, item.texture);
    glBindSampler(0, item.smooth ? samplerRepeat_ : samplerRepeatNearest_);
  }
}

void SceneRenderer::DrawItems(const std::vector<int>& order, bool shadowPass, RenderStats& stats) {
  if (order.empty()) return;
  instanceData_.resize(order.size() * kInstanceFloats);
  for (std::size_t i = 0; i < order.size(); ++i) {
    const Item& it = items_[order[i]];
    float* dst = &instanceData_[i * kInstanceFloats];
    std::memcpy(dst, it.model.m, 16 * sizeof(float));
    dst[16] = it.color.r;
    dst[17] = it.color.g;
    dst[18] = it.color.b;
    dst[19] = it.color.a;
  }
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceData_.size() * sizeof(float)), nullptr,
               GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(instanceData_.size() * sizeof(float)),
                  instanceData_.data());

  auto sameRun = [&](const Item& a, const Item& b) {
    if (a.mesh != b.mesh) return false;
    if (shadowPass) return true;
    return a.texture == b.texture && a.unlit == b.unlit && a.smooth == b.smooth;
  };
  const Item* bound = nullptr;
  for (std::size_t start = 0; start < order.size();) {
    const Item& first = items_[order[start]];
    std::size_t end = start + 1;
    while (end < order.size() && sameRun(first, items_[order[end]])) ++end;
    if (!shadowPass && (!bound || bound->texture != first.texture || bound->unlit != first.unlit ||
                        bound->smooth != first.smooth)) {
      BindLook(first);
      bound = &first;
    }
    const GpuMesh& mesh = *first.mesh;
    glBindVertexArray(mesh.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    const std::size_t base = start * kInstanceFloats * sizeof(float);
    for (GLuint i = 0; i < 5; ++i) {
      glVertexAttribPointer(kAttribModel0 + i, 4, GL_FLOAT, GL_FALSE, kInstanceFloats * sizeof(float),
                            reinterpret_cast<void*>(base + i * 4 * sizeof(float)));
    }
    const GLsizei count = static_cast<GLsizei>(end - start);
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, mesh.indexType, nullptr, count);
    stats.drawCalls++;
    stats.triangles += mesh.triangles * count;
    start = end;
  }
}

}  // namespace engine
