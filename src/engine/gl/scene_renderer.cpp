/*
 * Draws each camera's view of the scene, lit, shadowed and fogged, into the framebuffer it is
 * given. For a camera, the visible things become a flat list of items, index lists sort them into
 * opaque, sky and blended, and runs with equal looks and adjoining instances go out as single
 * instanced calls. An item's look picks a shader variant, built on first use, that takes the
 * camera's uniforms once per pass. Init comes before any drawing. The item list, the pass uniforms
 * and the instance buffer are shared between passes, so the order of the passes matters.
 */
#include "engine/gl/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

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

// The byte stride is 80, for the moving instances and for the static buffer alike, so
// StaticInstance has to keep this same layout.
constexpr int kInstanceFloats = 20;  // model matrix + colour
constexpr float kNearBand = 40;      // metres: opaque things this near draw before the rest
// A piece handed over to a software renderer's threads: this many draws or triangles,
// whichever comes first (fewer pieces leave them idle longer; more cost a wake-up each).
constexpr int kDrawsPerPiece = 16;
constexpr long long kTrianglesPerPiece = 12000;

// The lit shader comes in variants chosen by defines (see Variant): a software renderer
// runs both sides of a branch, so each look pays only for what it uses, and only the
// see-through variant may discard (which would stop the depth test running early).
// Light and the shadow map's coordinates are worked out per corner and blended across
// the triangle: the sun is directional and the shadow map's projection is orthographic,
// so only the highlight differs from working it out per pixel. The corner folds the
// object's colour into a factor and an addend, so a pixel pays one multiply-add (and its
// texture read, shadow lookup and fog). Fog and the shadows' fading go by the pixel's
// depth in the view, which blends across a triangle exactly, where the distance to a
// big triangle's far corners would fog its near middle.
const char* kLitVertex = R"(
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
uniform vec3 uLightDir;     // the way the light travels
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform mat4 uLightViewProj;
uniform float uShadowNormalOffset;
#if REFLECT
uniform sampler2D uEnvironment;
uniform float uReflectivity;
#endif
#if ONE_TEXEL
uniform sampler2D uTexture;
#endif
out vec2 vUv;
out vec4 vScale;   // times the texture: colour and light; alpha
out vec3 vAdd;     // plus: the highlight
out float vDepth;  // along the view
#if SHADOWED
out vec3 vSun;     // what a shadow takes away from vScale and vAdd
out vec3 vSunAdd;
out vec3 vShadow;  // shadow map coordinates
#endif
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  vUv = aUv;
#if SKY
  // Round the eye and on the far plane, so everything drawn before stays in front.
  world = vec4(mat3(model) * aPosition + uCameraPos, 1.0);
  gl_Position = (uViewProj * world).xyww;
  vScale = aColor;
  vAdd = vec3(0.0);
  vDepth = 0.0;
#else
  gl_Position = uViewProj * world;
  vDepth = gl_Position.w;
  vec3 toCamera = uCameraPos - world.xyz;
  float dist = length(toCamera);
  vec3 light = vec3(1.0), shine = vec3(0.0);
#if !UNLIT
  // Normals go through the cofactor matrix: right for any scale, mirrored ones too.
  vec3 a = aModel0.xyz, b = aModel1.xyz, c = aModel2.xyz;
  mat3 cofactor = mat3(cross(b, c), cross(c, a), cross(a, b));
  vec3 n = normalize(cofactor * aNormal * sign(dot(a, cross(b, c))));
  vec3 l = -uLightDir;
  float diffuse = max(dot(n, l), 0.0);
  vec3 h = normalize(l + toCamera / max(dist, 1e-4));
  // The highlight's 40th power by squaring: a software renderer's pow costs a log and an exp.
  float s = max(dot(n, h), 0.0), s2 = s * s, s4 = s2 * s2, s8 = s4 * s4, s16 = s8 * s8;
  float specular = diffuse > 0.0 ? s16 * s16 * s8 * 0.18 : 0.0;
  float sky = 0.82 + 0.18 * n.y;  // a little more light from above than from below
  vec3 direct = uLightColor * diffuse;
  shine = uLightColor * specular;
  light = uAmbient * sky;
#if REFLECT
  // Clear coat: a second, sharp highlight of the sun on top of the paint's own.
  float s32 = s16 * s16, s64 = s32 * s32;
  shine += uLightColor * (diffuse > 0.0 ? s64 * s64 * 1.4 : 0.0);
  // A gloss coat takes in light from the whole sky rather than the ambient's share: a
  // car in a building's shade still shows its colour rather than going brown.
  light *= 1.0 + 1.2 * uReflectivity;
#endif
#if SHADOWED
  vSun = aColor.rgb * direct;
  vSunAdd = shine;
  shine = vec3(0.0);
  vShadow = (uLightViewProj * vec4(world.xyz + n * uShadowNormalOffset, 1.0)).xyz * 0.5 + 0.5;
#else
  light += direct;
#endif
#endif
  vScale = vec4(aColor.rgb * light, aColor.a);
  vAdd = shine;
#if REFLECT && !UNLIT
  // The environment in the surface, more of it at a glancing angle (a softer curve than
  // Schlick's, as it is blended between corners), read once a corner: the sky and the
  // skyline shade the paint, in the shade too.
  vec3 eyeDir = toCamera / max(dist, 1e-4);
  vec3 r = reflect(-eyeDir, n);
  float edge = 1.0 - clamp(dot(n, eyeDir), 0.0, 1.0);
  float mirror = uReflectivity * (0.35 + 0.65 * edge * edge * edge);
  vec2 envUv = vec2(atan(r.z, r.x) * 0.1591549 + 0.5, acos(clamp(r.y, -1.0, 1.0)) * 0.3183099);
  vScale.rgb *= 1.0 - mirror;
#if SHADOWED
  vSun *= 1.0 - mirror;
#endif
  vAdd += textureLod(uEnvironment, envUv, 0.0).rgb * mirror;
#endif
#endif
#if ONE_TEXEL
  // A flat colour: the one texel under all three corners, read here rather than per pixel.
  ivec2 size = textureSize(uTexture, 0);
  vec4 texel = texelFetch(uTexture, clamp(ivec2(fract(aUv) * vec2(size)), ivec2(0), size - 1), 0);
  vScale *= texel;
#if SHADOWED
  vSun *= texel.rgb;
#endif
#endif
#if !TEXTURED
  // No pixel reads the texture, so the highlight joins the colour here: fewer values to
  // blend across each triangle.
  vScale.rgb += vAdd;
#if SHADOWED
  vSun += vSunAdd;
#endif
#endif
}
)";

// The pixel's half of the variants: colour is the texture times a scale plus an addend. In
// shadowed variants the sun's share travels apart and is multiplied by the lit fraction, so 0
// takes the sun away and 1 gives all of it. The fog ramp is squared, so it starts gently: halfway
// along, a quarter of the fog colour is mixed in. There is no #version line here because
// VariantDefines puts it in front.
const char* kLitFragment = R"(
precision highp float;
precision highp sampler2DShadow;
in vec2 vUv;
in vec4 vScale;
in float vDepth;
#if TEXTURED
in vec3 vAdd;
#endif
#if SHADOWED
in vec3 vSun;
in vec3 vShadow;
#if TEXTURED
in vec3 vSunAdd;
#endif
#endif
uniform sampler2D uTexture;
uniform vec3 uFogColor;
uniform vec2 uFogRamp;      // fog: depth times x plus y, 0 where it starts and 1 where it is full
uniform vec2 uShadowFade;   // the same for how far the shadows have faded
uniform sampler2DShadow uShadowMap;
uniform float uShadowBias;
out vec4 fragColor;

#if SHADOWED
float Shadow() {
  vec3 s = vShadow.xyz;
  // One filtered lookup: the compares of the four texels around it, blended, soften the
  // edge over a texel (a few centimetres). A second one, to soften it further, cost a
  // software renderer about a tenth of the frame in the city.
  float lit = texture(uShadowMap, vec3(s.xy, s.z - uShadowBias));
  // Outside the map nothing is shadowed.
  bool inside = s.x > 0.0 && s.x < 1.0 && s.y > 0.0 && s.y < 1.0 && s.z < 1.0;
  return inside ? mix(lit, 1.0, clamp(vDepth * uShadowFade.x + uShadowFade.y, 0.0, 1.0)) : 1.0;
}
#endif

void main() {
#if TEXTURED
  vec4 tex = texture(uTexture, vUv);
#else
  vec4 tex = vec4(1.0);
#endif
#if SEE_THROUGH
  if (tex.a * vScale.a < 0.004) discard;
#endif
#if TEXTURED
  vec3 scale = vScale.rgb, add = vAdd;
#else
  vec3 scale = vScale.rgb, add = vec3(0.0);
#endif
#if SHADOWED
  float shadow = Shadow();
  scale += vSun * shadow;
#if TEXTURED
  add += vSunAdd * shadow;
#endif
#endif
  vec3 color = tex.rgb * scale + add;
#if !SKY
  float fog = clamp(vDepth * uFogRamp.x + uFogRamp.y, 0.0, 1.0);
  color = mix(color, uFogColor, fog * fog);
#endif
  fragColor = vec4(color, tex.a * vScale.a);
}
)";

const char* kDepthFragment = R"(#version 300 es
precision mediump float;
void main() {}
)";

// Positions alone: a shadow map's depth, and the flattened meshes of flat shadows, whose
// pixels keep this much of their light, the shadow fading out towards the end of its
// reach (depth times x plus y, 0 to 1).
const char* kPositionVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
uniform mat4 uViewProj;
out float vDepth;
void main() {
  gl_Position = uViewProj * (mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0));
  vDepth = gl_Position.w;
}
)";

const char* kGroundShadowFragment = R"(#version 300 es
precision mediump float;
in float vDepth;
uniform vec2 uFade;
out vec4 fragColor;
void main() {
  fragColor = vec4(vec3(mix(0.6, 1.0, clamp(vDepth * uFade.x + uFade.y, 0.0, 1.0))), 1.0);
}
)";

}  // namespace

SceneRenderer::SceneRenderer() = default;
SceneRenderer::~SceneRenderer() = default;

void SceneRenderer::Prepare(const std::shared_ptr<Mesh>& mesh) {
  cache_.Mesh(mesh, instanceVbo_);
  glBindVertexArray(0);
}

void SceneRenderer::Prepare(const std::shared_ptr<Texture>& texture) {
  cache_.Texture(texture);
  glBindTexture(GL_TEXTURE_2D, 0);
}

// Makes the driver build what a look needs before a real frame draws it, by drawing one triangle
// for each of the mesh's parts into an 8x8 target through BindLook, the path DrawItems takes too.
// Returns true when it got as far as the draws; an undrawable mesh, a look seen before or a failed
// target gives false. It overwrites pass_, shadowVariant_ and the instance buffer, which
// DrawCamera and DrawItems set again before they use them.
bool SceneRenderer::PrepareLook(const std::shared_ptr<Mesh>& mesh, const Material& material,
                                const std::shared_ptr<Texture>& environment) {
  Item item;
  if (!Describe(mesh, material.mainTexture, material.unlit, material.color.a < 0.995f, material.sky, item)) return false;
  const GpuTexture* env = environment ? &cache_.Texture(environment) : nullptr;
  if (env && !env->valid) env = nullptr;
  item.reflectivity = env && !item.unlit ? material.reflectivity : 0;
  const GpuMesh& gpu = *item.mesh;
  // The same split as in DrawItems: with 300 indices and the one-texel part from 240, both parts
  // exist; from 0, a textured mesh has just the per-corner part. An untextured mesh is one
  // per-pixel part whatever its split.
  const bool perPixel = !item.texture || gpu.oneTexelFirst > 0;
  const bool perCorner = item.texture && gpu.oneTexelFirst < gpu.indexCount;
  // A software renderer builds its code for a shader by what it reads and how it is
  // drawn: whether a texture is there, its filtering and power-of-two sides, blending, the
  // depth writes. A look with all of these seen before has nothing left to build.
  const GpuTexture* texture = material.mainTexture ? &cache_.Texture(material.mainTexture) : nullptr;
  // A power of two shares no bit with the number below it: 256 & 255 is 0, while 96 & 95 is 64.
  auto powerOfTwo = [](int n) { return n > 0 && (n & (n - 1)) == 0; };
  const bool texturePot = texture && powerOfTwo(texture->width) && powerOfTwo(texture->height);
  const auto look = std::make_tuple(item.texture != 0, item.smooth, texturePot, item.unlit, item.blend, item.sky,
                                    item.reflectivity > 0, perPixel, perCorner);
  if (!preparedLooks_.insert(look).second) return false;

  // One instance of the mesh's first triangle of each part, drawn into a small frame of
  // the 3D view's formats, with the camera pass's state; what was bound is put back.
  GLint framebuffer = 0, viewport[4] = {0, 0, 0, 0}, program = 0;
  // These three are read back and restored; blending, depth writes, culling and winding are put to
  // GL's defaults at the end instead.
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
  glGetIntegerv(GL_VIEWPORT, viewport);
  glGetIntegerv(GL_CURRENT_PROGRAM, &program);
  if (!lookTarget_.fbo && !gl::MakeRenderTarget(8, 8, 0, lookTarget_)) return false;
  glBindFramebuffer(GL_FRAMEBUFFER, lookTarget_.fbo);
  glViewport(0, 0, 8, 8);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);
  if (item.blend) {
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  }
  glDepthMask(item.blend || item.sky ? GL_FALSE : GL_TRUE);
  // The new serial makes UseVariant load the plain uniforms into each program used here, and the
  // next camera's own serial makes it load the real ones again.
  ++passSerial_;
  pass_ = PassUniforms{};
  shadowVariant_ = 0;
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, dummyShadow_);
  if (env) {
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, env->id);
    glBindSampler(2, samplerRepeat_);
  }
  // BindLook binds its texture to the active unit, which has to be 0 for uTexture.
  glActiveTexture(GL_TEXTURE0);
  const float instance[kInstanceFloats] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 1, 1, 1, 1};
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  glBufferData(GL_ARRAY_BUFFER, sizeof(instance), instance, GL_STREAM_DRAW);
  glBindVertexArray(gpu.vao);
  for (GLuint i = 0; i < 5; ++i)
    glVertexAttribPointer(kAttribModel0 + i, 4, GL_FLOAT, GL_FALSE, kInstanceFloats * sizeof(float),
                          reinterpret_cast<void*>(static_cast<std::size_t>(i) * 4 * sizeof(float)));
  const GLsizei indexSize = gpu.indexType == GL_UNSIGNED_SHORT ? 2 : 4;
  for (const bool corner : {false, true}) {
    if (!(corner ? perCorner : perPixel) || !BindLook(item, corner)) continue;
    const GLsizei from = corner ? gpu.oneTexelFirst : 0;
    glDrawElementsInstanced(GL_TRIANGLES, 3, gpu.indexType, reinterpret_cast<void*>(static_cast<std::size_t>(from) * indexSize), 1);
  }
  glBindVertexArray(0);
  glBindSampler(0, 0);
  glBindSampler(2, 0);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glDisable(GL_CULL_FACE);
  glFrontFace(GL_CCW);
  glUseProgram(static_cast<GLuint>(program));
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer));
  glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
  return true;
}

// Takes the variant number apart like digits of mixed size: how the texture is read, see-through
// or not, one of three looks, shadowed or not, reflecting or not. BindLook puts it together the
// same way, so both have to change together. GLSL ES wants #version on the first line, so the text
// starts with it and the shader bodies follow without one.
std::string SceneRenderer::VariantDefines(int variant) {
  const int texture = variant % kSeeThrough;
  const bool seeThrough = (variant / kSeeThrough) % 2;
  const int look = (variant / kLookUnit) % 3;
  const bool shadowed = (variant / kShadowUnit) % 2;
  const bool reflect = variant / kReflectUnit;
  return std::string("#version 300 es\n#define TEXTURED ") + (texture == kTexturePerPixel ? "1" : "0") +
         "\n#define ONE_TEXEL " + (texture == kTexturePerCorner ? "1" : "0") + "\n#define SEE_THROUGH " +
         (seeThrough ? "1" : "0") + "\n#define UNLIT " + (look == kUnlitLook ? "1" : "0") + "\n#define SKY " +
         (look == kSkyLook ? "1" : "0") + "\n#define SHADOWED " + (shadowed ? "1" : "0") +
         "\n#define REFLECT " + (reflect ? "1" : "0") + "\n";
}

// Makes the variant's program current, building it on first use, and returns null when it does not
// build. The failure is remembered until Release, so a broken variant is compiled and logged once
// and its things are left undrawn. Camera uniforms are sent once per program and pass: a program
// keeps them until passSerial_ moves on, so anything that changes pass_ has to raise the serial
// before the next call.
SceneRenderer::LitProgram* SceneRenderer::UseVariant(int variant) {
  LitProgram& p = programs_[variant];
  if (!p.id && !p.failed) {
    std::string error;
    const std::string defines = VariantDefines(variant);
    p.id = gl::BuildProgram("lit", (defines + kLitVertex).c_str(), (defines + kLitFragment).c_str(), &error);
    if (!p.id) {
      p.failed = true;
      LogError(error);
      return nullptr;
    }
    // A uniform the variant does not use has location -1, and glUniform calls ignore that, so most
    // values below are sent without asking which variant it is.
    p.viewProj = glGetUniformLocation(p.id, "uViewProj");
    p.lightViewProj = glGetUniformLocation(p.id, "uLightViewProj");
    p.lightDir = glGetUniformLocation(p.id, "uLightDir");
    p.lightColor = glGetUniformLocation(p.id, "uLightColor");
    p.ambient = glGetUniformLocation(p.id, "uAmbient");
    p.cameraPos = glGetUniformLocation(p.id, "uCameraPos");
    p.fogColor = glGetUniformLocation(p.id, "uFogColor");
    p.fogRamp = glGetUniformLocation(p.id, "uFogRamp");
    p.shadowBias = glGetUniformLocation(p.id, "uShadowBias");
    p.shadowNormalOffset = glGetUniformLocation(p.id, "uShadowNormalOffset");
    p.shadowFade = glGetUniformLocation(p.id, "uShadowFade");
    p.reflectivity = glGetUniformLocation(p.id, "uReflectivity");
    glUseProgram(p.id);
    // Texture units are stored in the program, so they are set once: 0 the texture, 1 the shadow
    // map, 2 the environment.
    glUniform1i(glGetUniformLocation(p.id, "uTexture"), 0);
    glUniform1i(glGetUniformLocation(p.id, "uShadowMap"), 1);
    glUniform1i(glGetUniformLocation(p.id, "uEnvironment"), 2);
  }
  if (p.failed) return nullptr;
  glUseProgram(p.id);
  if (p.pass != passSerial_) {
    const PassUniforms& u = pass_;
    glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, u.viewProj.m);
    glUniform3f(p.lightDir, u.lightDir.x, u.lightDir.y, u.lightDir.z);
    glUniform3f(p.lightColor, u.lightColor.x, u.lightColor.y, u.lightColor.z);
    glUniform3f(p.ambient, u.ambient.x, u.ambient.y, u.ambient.z);
    glUniform3f(p.cameraPos, u.eye.x, u.eye.y, u.eye.z);
    glUniform3f(p.fogColor, u.fogColor.x, u.fogColor.y, u.fogColor.z);
    // Start 600 and end 1000 give x = 0.0025 and y = -1.5, so depth 800 comes to 0.5. The minimum
    // span avoids a division by zero when start and end are equal.
    const float fogSpan = std::max(u.fogEnd - u.fogStart, 1e-3f);
    glUniform2f(p.fogRamp, 1.0f / fogSpan, -u.fogStart / fogSpan);
    if ((variant / kShadowUnit) % 2) {
      glUniformMatrix4fv(p.lightViewProj, 1, GL_FALSE, u.lightViewProj.m);
      glUniform1f(p.shadowBias, u.shadowBias);
      glUniform1f(p.shadowNormalOffset, u.shadowNormalOffset);
      const float fade = std::max(u.shadowFade[1] - u.shadowFade[0], 1e-3f);
      glUniform2f(p.shadowFade, 1.0f / fade, -u.shadowFade[0] / fade);
    }
    p.pass = passSerial_;
  }
  return &p;
}

// Builds the two fixed programs and the first lit variant, then makes buffers, samplers and the
// 1x1 shadow map. It stops at the first failure with false, and what was made by then stays until
// Release.
bool SceneRenderer::Init(std::string* error) {
  depthProgram_ = gl::BuildProgram("depth", kPositionVertex, kDepthFragment, error);
  if (!depthProgram_) return false;
  depthViewProj_ = glGetUniformLocation(depthProgram_, "uViewProj");
  groundShadowProgram_ = gl::BuildProgram("ground shadow", kPositionVertex, kGroundShadowFragment, error);
  if (!groundShadowProgram_) return false;
  groundShadowViewProj_ = glGetUniformLocation(groundShadowProgram_, "uViewProj");
  groundShadowFade_ = glGetUniformLocation(groundShadowProgram_, "uFade");
  // The plainest look is built now, so that a driver that cannot build it fails here.
  if (!UseVariant(0)) {
    if (error) *error = "the lit shader does not build";
    return false;
  }
  glUseProgram(0);

  glGenBuffers(1, &instanceVbo_);
  glGenBuffers(1, &staticVbo_);
  // A sampler bound to a unit overrides the texture's own filter and wrap settings, so the cache
  // uploads textures without setting any. The smooth one reads between mip levels; the nearest one
  // stays on level 0.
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

// Deletes the GL objects, which needs their context current, and zeroes the names so that a second
// call finds nothing to delete. Built variants and their failures, the looks prepared and the
// static upload's version are forgotten too, as they described objects that are gone.
void SceneRenderer::Release() {
  cache_.ReleaseAll();
  for (LitProgram& p : programs_)
    if (p.id) glDeleteProgram(p.id);
  programs_ = {};
  if (depthProgram_) glDeleteProgram(depthProgram_);
  if (instanceVbo_) glDeleteBuffers(1, &instanceVbo_);
  if (staticVbo_) glDeleteBuffers(1, &staticVbo_);
  uploadedStaticVersion_ = 0;
  if (samplerRepeat_) glDeleteSamplers(1, &samplerRepeat_);
  if (samplerRepeatNearest_) glDeleteSamplers(1, &samplerRepeatNearest_);
  gl::FreeRenderTarget(lookTarget_);
  preparedLooks_.clear();
  for (SceneryShadow& kept : sceneryShadows_) {
    if (kept.fbo) glDeleteFramebuffers(1, &kept.fbo);
    if (kept.texture) glDeleteTextures(1, &kept.texture);
    if (kept.copyFbo) glDeleteFramebuffers(1, &kept.copyFbo);
    if (kept.copy) glDeleteTextures(1, &kept.copy);
  }
  sceneryShadows_.clear();
  if (dummyShadow_) glDeleteTextures(1, &dummyShadow_);
  if (groundShadowProgram_) glDeleteProgram(groundShadowProgram_);
  depthProgram_ = groundShadowProgram_ = instanceVbo_ = staticVbo_ = samplerRepeat_ = samplerRepeatNearest_ = 0;
  dummyShadow_ = 0;
}

// Draws the list's cameras in order into the same target, each clearing its own rectangle. The
// sweep comes first because items hold pointers into the cache, which erasing entries would leave
// dangling; the static instances come next because the batches the cameras draw are ranges of that
// buffer. Samplers are unbound at the end, or they would override the filtering of textures that
// later passes bind to those units.
void SceneRenderer::Draw(const DrawList& list, const RenderSettings& settings, const QualityPreset& preset,
                         GLuint targetFbo, RenderStats& stats, float targetScale) {
  targetScale_ = targetScale;
  if ((++frame_ % 30) == 0) cache_.Sweep();
  static const StaticBatches kNoStatics;
  const StaticBatches& statics = list.statics ? *list.statics : kNoStatics;
  if (UploadStatics(statics)) stats.staticUploads++;

  float anisotropy = preset.anisotropic && anisotropySupported_ ? std::min(4.0f, maxAnisotropy_) : 1.0f;
  if (anisotropySupported_ && anisotropy != appliedAnisotropy_) {
    glSamplerParameterf(samplerRepeat_, GL_TEXTURE_MAX_ANISOTROPY_EXT, anisotropy);
    appliedAnisotropy_ = anisotropy;
  }
  for (std::size_t i = 0; i < list.cameras.size(); ++i)
    DrawCamera(list.cameras[i], i, list.sun, statics, settings, preset, targetFbo, stats);
  glBindVertexArray(0);
  glBindSampler(0, 0);
  glBindSampler(2, 0);
}

// Refills the static buffer when the batches' version differs from the last one sent, and says
// whether it did. No instances means a null pointer with size 0, which empties the buffer.
bool SceneRenderer::UploadStatics(const StaticBatches& statics) {
  if (statics.version() == uploadedStaticVersion_) return false;
  uploadedStaticVersion_ = statics.version();
  const auto& instances = statics.instances();
  glBindBuffer(GL_ARRAY_BUFFER, staticVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(StaticInstance)),
               instances.empty() ? nullptr : instances.data(), GL_STATIC_DRAW);
  return true;
}

// Fills in the mesh, texture and look of an item, uploading what the cache lacks. An undrawable
// mesh gives false and the caller leaves the item out. A texture that is not valid is left off, so
// the mesh is drawn in its plain colour. Blending comes from the caller's flag (for materials,
// alpha under 0.995) or from a translucent texture.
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

// Starts the list afresh, so indices and pointers into the old items_ must no longer be in use.
// AddItems alone appends, which DrawGroundShadows uses to keep the camera's items.
void SceneRenderer::MakeItems(const VisibleSet& visible, const StaticBatches& statics, bool shadowPass, Vec3 eye) {
  items_.clear();
  AddItems(visible, statics, shadowPass, eye);
}

// Turns two kinds of visible things into items. A moving thing brings its renderer's matrix and
// colour, and gets its place in the instance buffer later, in DrawItems. A static batch already
// names a range of instances in staticVbo_. In a shadow pass blended, unlit and sky things are
// left out, and the shadow and reflection looks stay off.
void SceneRenderer::AddItems(const VisibleSet& visible, const StaticBatches& statics, bool shadowPass, Vec3 eye) {
  static const Material kDefaultMaterial{};
  for (const DrawItem& d : visible.items) {
    const MeshRenderer& r = *d.renderer;
    const Material& material = r.sharedMaterial() ? *r.sharedMaterial() : kDefaultMaterial;
    Item item;
    if (!Describe(d.mesh, material.mainTexture, material.unlit, material.color.a < 0.995f, material.sky, item))
      continue;
    if (shadowPass && (item.blend || item.unlit || item.sky)) continue;
    item.moving = &d;
    item.buffer = instanceVbo_;
    item.center = d.center;
    item.radius = d.radius;
    // Distance to the bounding sphere's near side: 35 for a thing centred 50 away with radius 15,
    // and negative when the eye is inside.
    item.gap = (item.center - eye).Length() - item.radius;
    item.shadowed = !shadowPass && item.gap < shadowReach_;
    item.reflectivity = !shadowPass && environment_ && !item.unlit ? material.reflectivity : 0;
    items_.push_back(item);
  }
  for (const auto* list : {&visible.staticBatches, &visible.coarseStaticBatches}) {
    for (uint32_t index : *list) {
      const StaticBatch& b = statics.batches()[index];
      Item item;
      const auto& mesh = list == &visible.staticBatches ? b.mesh : b.mesh->coarser;
      if (!Describe(mesh, b.texture, b.unlit, b.seeThrough, b.sky, item)) continue;
      if (shadowPass && (item.blend || item.unlit || item.sky)) continue;
      item.buffer = staticVbo_;
      item.first = b.first;
      item.count = b.count;
      item.center = (b.min + b.max) * 0.5f;
      item.nearDistance = std::sqrt(BoxDistanceSquared(eye, b.min, b.max));
      item.radius = (b.max - b.min).Length() * 0.5f;
      item.gap = (item.center - eye).Length() - item.radius;
      item.shadowed = !shadowPass && item.gap < shadowReach_;
      items_.push_back(item);
    }
  }
}

namespace {

// A depth texture of `size` squared and a depth-only framebuffer round it.
void MakeDepthTarget(int size, GLuint& texture, GLuint& fbo) {
  if (!texture) glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  // With the compare mode below, linear filtering lets one lookup blend four compares, which
  // softens the shadow's edge in the lit shader.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  if (!fbo) glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
  GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) LogError("shadow map framebuffer is incomplete");
}

}  // namespace

// Finds the camera's pair of depth maps, making them on first use or when the size changes, which
// also marks them as not drawn. The reference holds until a later call grows the vector.
SceneRenderer::SceneryShadow& SceneRenderer::KeptScenery(std::size_t cameraIndex, int size) {
  if (sceneryShadows_.size() <= cameraIndex) sceneryShadows_.resize(cameraIndex + 1);
  SceneryShadow& kept = sceneryShadows_[cameraIndex];
  if (kept.size != size) {
    MakeDepthTarget(size, kept.texture, kept.fbo);
    MakeDepthTarget(size, kept.copy, kept.copyFbo);
    kept.size = size;
    kept.drawn = false;
  }
  return kept;
}

// Returns the depth map the lit shader reads for this camera. The casters are drawn into
// kept.texture and copied into kept.copy, which is what the caller gets. When it draws, it
// replaces items_ and binds its own framebuffer, viewport and program, so DrawCamera calls it
// before setting up its own pass.
GLuint SceneRenderer::RenderShadowMap(const ShadowView& shadow, const StaticBatches& statics, std::size_t cameraIndex,
                                      RenderStats& stats) {
  // The scenery does not move: its map (one per camera) is drawn again only when the
  // light's box or the batches change, and read as it is in between.
  SceneryShadow& kept = KeptScenery(cameraIndex, shadow.mapSize);
  // The light's box and the static batches' version fix the casters.
  const bool same = kept.drawn && kept.staticVersion == statics.version() &&
                    std::equal(std::begin(shadow.lightViewProjection.m), std::end(shadow.lightViewProjection.m),
                               std::begin(kept.lightViewProj.m));
  if (same) return kept.copy;
  MakeItems(shadow.casters, statics, true);
  std::vector<int> order(items_.size());
  for (int i = 0; i < static_cast<int>(order.size()); ++i) order[i] = i;
  // Sorted by mesh, buffer and first instance, batches next to each other in the buffer become one
  // call: first 0 with count 4, then first 4 with count 2, draw 6 instances.
  std::sort(order.begin(), order.end(), [&](int a, int b) {
    return std::make_tuple(items_[a].mesh->vao, items_[a].buffer, items_[a].first) <
           std::make_tuple(items_[b].mesh->vao, items_[b].buffer, items_[b].first);
  });
  glBindFramebuffer(GL_FRAMEBUFFER, kept.fbo);
  glViewport(0, 0, kept.size, kept.size);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes the stored depths a little away from the light, more on slopes, so that a lit surface
  // does not shadow itself.
  glPolygonOffset(1.5f, 3.0f);
  glUseProgram(depthProgram_);
  glUniformMatrix4fv(depthViewProj_, 1, GL_FALSE, shadow.lightViewProjection.m);
  DrawItems(order, true, stats);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, kept.fbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, kept.copyFbo);
  glBlitFramebuffer(0, 0, kept.size, kept.size, 0, 0, kept.size, kept.size, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  kept.drawn = true;
  kept.staticVersion = statics.version();
  kept.lightViewProj = shadow.lightViewProjection;
  return kept.copy;
}

// Darkens the finished opaque view under flattened meshes. The items are added behind the camera's
// own, whose indices the blended pass still needs, and drawn as a shadow pass, so that DrawItems
// leaves this program bound instead of choosing looks. It relies on the camera's viewProj in pass_
// and on the stencil that DrawCamera cleared.
void SceneRenderer::DrawGroundShadows(const CameraView& view, const StaticBatches& statics, float reach,
                                      RenderStats& stats) {
  const int first = static_cast<int>(items_.size());
  AddItems(view.groundShadows, statics, true, view.eye);
  std::vector<int> order;
  for (int i = first; i < static_cast<int>(items_.size()); ++i) order.push_back(i);
  // The first shadow over a pixel darkens it: the order is kept from one start to the next.
  std::sort(order.begin(), order.end(), [&](int a, int b) {
    return std::make_pair(items_[a].mesh->vao, a) < std::make_pair(items_[b].mesh->vao, b);
  });
  glUseProgram(groundShadowProgram_);
  glUniformMatrix4fv(groundShadowViewProj_, 1, GL_FALSE, pass_.viewProj.m);
  // With a reach of 50 the fade runs from 40 to 50, so depth 45 comes to 0.5 and the pixel keeps
  // 0.8 of its light.
  const float fadeStart = reach * 0.8f, fade = std::max(reach - fadeStart, 1e-3f);
  glUniform2f(groundShadowFade_, 1.0f / fade, -fadeStart / fade);
  // Flattened, a mesh's faces may turn either way; the stencil lets each pixel darken
  // once however many of them cover it.
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ZERO, GL_SRC_COLOR);
  glEnable(GL_STENCIL_TEST);
  glStencilFunc(GL_EQUAL, 0, 0xFF);
  // Counts up only where the depth test passes as well, so a hidden shadow does not use up its
  // pixel.
  glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
  DrawItems(order, true, stats);
  glDisable(GL_STENCIL_TEST);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
}

// Draws one camera's view: shadow map first, as it uses another framebuffer, then the clear, the
// uniforms and the items. Opaque things go before the sky, so that it fills just what is left;
// ground shadows darken what is there by then; blended things come last because they mix with what
// lies behind them. It leaves culling off and the winding at GL's default for the passes after it.
void SceneRenderer::DrawCamera(const CameraView& view, std::size_t cameraIndex, const SunLight& sun, const StaticBatches& statics,
                               const RenderSettings& settings, const QualityPreset& preset, GLuint targetFbo,
                               RenderStats& stats) {
  const Camera& camera = *view.camera;
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);
  glDisable(GL_BLEND);

  const bool shadows = view.shadow.on && sun.on;
  const GLuint shadowMap = shadows ? RenderShadowMap(view.shadow, statics, cameraIndex, stats) : 0;

  glBindFramebuffer(GL_FRAMEBUFFER, targetFbo);
  // Edges are scaled and the size taken between them, so views side by side still meet: at 0.75 a
  // view 101 wide ends at 76, where its neighbour from 101 starts. Width and height stay at least
  // 1 pixel.
  auto scaled = [this](int pixels) { return static_cast<int>(std::lround(static_cast<float>(pixels) * targetScale_)); };
  const int vx = scaled(view.x), vy = scaled(view.y);
  const int vw = std::max(1, scaled(view.x + view.width) - vx), vh = std::max(1, scaled(view.y + view.height) - vy);
  glViewport(vx, vy, vw, vh);
  glScissor(vx, vy, vw, vh);
  // glClear ignores the viewport; the scissor keeps it inside this camera's rectangle.
  glEnable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  if (camera.clearColor) {
    glClearColor(camera.background.r, camera.background.g, camera.background.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  } else {
    glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  }
  glDisable(GL_SCISSOR_TEST);

  const Vec3 eye = view.eye;
  ++passSerial_;
  pass_.viewProj = view.viewProjection;
  pass_.lightDir = sun.direction;
  pass_.lightColor = sun.color;
  pass_.ambient = {settings.ambient.r, settings.ambient.g, settings.ambient.b};
  pass_.eye = eye;
  pass_.fogColor = {settings.fogColor.r, settings.fogColor.g, settings.fogColor.b};
  pass_.fogStart = view.farClip * 0.6f;
  pass_.fogEnd = view.farClip;
  shadowVariant_ = shadows ? kShadowUnit : 0;
  // With shadows off, an item round the eye still has a negative gap and counts as shadowed; a
  // shadowVariant_ of 0 then adds nothing to its variant.
  shadowReach_ = 0;
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadows ? shadowMap : dummyShadow_);
  environment_ = false;
  if (sun.environment) {
    const GpuTexture& env = cache_.Texture(sun.environment);
    if (env.valid) {
      glActiveTexture(GL_TEXTURE2);
      glBindTexture(GL_TEXTURE_2D, env.id);
      glBindSampler(2, samplerRepeat_);
      environment_ = true;
    }
  }
  // Unit 0 has to be active from here: uploads during MakeItems and the binds in BindLook go to
  // the active unit.
  glActiveTexture(GL_TEXTURE0);
  if (shadows) {
    const float shadowFar = view.shadow.distance;
    pass_.lightViewProj = view.shadow.lightViewProjection;
    // Turned from scene units into the map's 0 to 1 depth: a range of 200 gives 0.0001.
    pass_.shadowBias = 0.02f / view.shadow.depthRange;
    pass_.shadowNormalOffset = view.shadow.texelWorld * 1.2f;
    // At a distance of 100 the shadows fade from depth 80 and are gone at 98; AddItems chooses the
    // shadowed variant for gaps below that same 98.
    pass_.shadowFade[0] = shadowFar * 0.8f;
    pass_.shadowFade[1] = shadowFar * 0.98f;
    shadowReach_ = pass_.shadowFade[1];
  }

  MakeItems(view.visible, statics, false, eye);
  // Indices rather than pointers, because DrawGroundShadows adds to items_ and may move its
  // storage.
  std::vector<int> opaque, blended, sky;
  for (int i = 0; i < static_cast<int>(items_.size()); ++i)
    (items_[i].sky ? sky : items_[i].blend ? blended : opaque).push_back(i);
  // What stands near the eye goes first, so that the depth test spares the pixels it
  // hides behind it. Within each band equal looks go out together: the moving things
  // (the cars) grouped by mesh so that they batch, then the scenery near to far. Meshes go
  // by their GL names (upload order), not their addresses: faces lying on one another then
  // show the same way on every start.
  auto key = [&](const Item& it) {
    const bool scenery = !it.moving, far = it.gap >= kNearBand;
    return std::make_tuple(far, it.unlit, it.shadowed, it.texture, it.smooth, scenery, it.nearDistance,
                           it.mesh->vao, it.buffer, it.first);
  };
  std::sort(opaque.begin(), opaque.end(), [&](int a, int b) { return key(items_[a]) < key(items_[b]); });
  DrawItems(opaque, false, stats);

  // The sky shader puts its depth at exactly 1, so GL_LEQUAL passes it where the clear's value
  // still stands and stops it where something nearer was drawn.
  if (!sky.empty()) {
    // Last of the opaque things: it only fills what nothing else covered.
    glDepthMask(GL_FALSE);
    DrawItems(sky, false, stats);
    glDepthMask(GL_TRUE);
  }

  if (!view.groundShadows.items.empty()) DrawGroundShadows(view, statics, preset.groundShadowDistance, stats);

  if (!blended.empty()) {
    // Back to front; neighbours with the same look still go out together.
    std::vector<float> dist(items_.size());
    for (int i : blended) dist[i] = (items_[i].center - eye).Length();
    std::stable_sort(blended.begin(), blended.end(), [&](int a, int b) { return dist[a] > dist[b]; });
    glEnable(GL_BLEND);
    // Alpha uses its own factors, so coverage adds up: 0.5 drawn over an opaque 1 stays 1.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Were depth written here, a see-through surface could hide parts of others that cross it and
    // are drawn later.
    glDepthMask(GL_FALSE);
    DrawItems(blended, false, stats);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  glDisable(GL_CULL_FACE);
  glFrontFace(GL_CCW);
}

// Picks the variant for an item's look and makes its program, texture and sampler current on unit
// 0. Shadow and reflection are added only for the lit look, as the others have no light for them
// to change. False means the program does not build, and the caller then skips the draw.
bool SceneRenderer::BindLook(const Item& item, bool perCorner) {
  const int look = item.sky ? kSkyLook : item.unlit ? kUnlitLook : kLitLook;
  const int texture = !item.texture ? 0 : perCorner ? kTexturePerCorner : kTexturePerPixel;
  int variant = texture + (item.blend ? kSeeThrough : 0) + look * kLookUnit;
  if (look == kLitLook && item.shadowed) variant += shadowVariant_;
  if (look == kLitLook && item.reflectivity > 0) variant += kReflectUnit;
  LitProgram* program = UseVariant(variant);
  if (!program) return false;
  // Reflecting is the highest digit, so this compare finds it. The value belongs to the item, not
  // the pass, so it is sent with each bind.
  if (variant >= kReflectUnit) glUniform1f(program->reflectivity, item.reflectivity);
  if (item.texture) {
    glBindTexture(GL_TEXTURE_2D, item.texture);
    glBindSampler(0, item.smooth ? samplerRepeat_ : samplerRepeatNearest_);
  }
  return true;
}

// Draws the items in the given order, merging neighbours into instanced calls. First the moving
// items' matrices and colours are packed into the stream buffer and their `first` is set; then
// runs of equal look and adjoining instances are found and drawn. With shadowPass the caller's
// program stays bound and textures and looks are ignored, so a run needs to share just the mesh
// and an unbroken range of one buffer.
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
    it.first = static_cast<uint32_t>(instanceData_.size() / kInstanceFloats);
    const float* model = it.moving->model.m;
    instanceData_.insert(instanceData_.end(), model, model + 16);
    instanceData_.insert(instanceData_.end(), {color.r, color.g, color.b, color.a});
  }
  if (!instanceData_.empty()) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    // Fresh storage first, so that the driver need not wait for draws that still read the old
    // contents.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceData_.size() * sizeof(float)), nullptr,
                 GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(instanceData_.size() * sizeof(float)),
                    instanceData_.data());
  }

  // The same shader variant, texture and sampling (BindLook's inputs).
  auto sameState = [](const Item& a, const Item& b) {
    return a.texture == b.texture && a.unlit == b.unlit && a.smooth == b.smooth && a.sky == b.sky && a.blend == b.blend &&
           a.shadowed == b.shadowed && a.reflectivity == b.reflectivity;
  };
  auto sameLook = [&](const Item& a, const Item& b) { return a.mesh == b.mesh && (shadowPass || sameState(a, b)); };
  const Item* bound = nullptr;
  bool boundPerCorner = false, lookReady = true;
  auto bind = [&](const Item& item, bool perCorner) {
    if (bound && sameState(*bound, item) && boundPerCorner == perCorner) return lookReady;
    lookReady = BindLook(item, perCorner);
    bound = &item;
    boundPerCorner = perCorner;
    return lookReady;
  };
  for (std::size_t start = 0; start < order.size();) {
    const Item& first = items_[order[start]];
    uint32_t count = first.count;
    std::size_t end = start + 1;
    for (; end < order.size(); ++end) {
      const Item& next = items_[order[end]];
      // Instances must also adjoin: a run from first 3 with count 2 goes on only with first 5.
      if (!sameLook(first, next) || next.buffer != first.buffer || next.first != first.first + count) break;
      count += next.count;
    }
    const GpuMesh& mesh = *first.mesh;
    // A textured mesh's flat-coloured triangles go in a second call that reads their one
    // texel a corner: a software renderer's texture reads are a fifth of its frame.
    const GLsizei split = !shadowPass && first.texture ? mesh.oneTexelFirst : mesh.indexCount;
    const GLsizei indexSize = mesh.indexType == GL_UNSIGNED_SHORT ? 2 : 4;
    struct Part {
      GLsizei from, to;
      bool perCorner;
    };
    bool meshBound = false;
    // A textured mesh with 300 indices split at 240 draws 0 to 240 reading per pixel, then 240 to
    // 300 per corner. Untextured meshes and shadow passes have the split at the end, so the second
    // part is empty.
    for (const Part& part : {Part{0, split, false}, Part{split, mesh.indexCount, true}}) {
      if (part.to <= part.from || (!shadowPass && !bind(first, part.perCorner))) continue;
      if (!meshBound) {
        glBindVertexArray(mesh.vao);
        glBindBuffer(GL_ARRAY_BUFFER, first.buffer);
        // ES 3.0 has no draw call that starts at a given instance, so the pointers start there
        // instead: first 3 is 3 * 20 * 4 = 240 bytes in.
        const std::size_t base = static_cast<std::size_t>(first.first) * kInstanceFloats * sizeof(float);
        for (GLuint i = 0; i < 5; ++i) {
          glVertexAttribPointer(kAttribModel0 + i, 4, GL_FLOAT, GL_FALSE, kInstanceFloats * sizeof(float),
                                reinterpret_cast<void*>(base + i * 4 * sizeof(float)));
        }
        meshBound = true;
      }
      glDrawElementsInstanced(GL_TRIANGLES, part.to - part.from, mesh.indexType,
                              reinterpret_cast<void*>(static_cast<std::size_t>(part.from) * indexSize),
                              static_cast<GLsizei>(count));
      stats.drawCalls++;
    }
    // No part was drawn, so the run counts neither in the stats nor towards the next flush.
    if (!meshBound) {
      start = end;
      continue;
    }
    stats.triangles += mesh.triangles * count;
    if (handOverInPieces_) {
      trianglesSinceHandOver_ += mesh.triangles * count;
      // The counts run on from one DrawItems call to the next. With 5000 triangles a run, the
      // third makes 15000 and flushes.
      if (++drawsSinceHandOver_ >= kDrawsPerPiece || trianglesSinceHandOver_ >= kTrianglesPerPiece) {
        glFlush();
        drawsSinceHandOver_ = 0;
        trianglesSinceHandOver_ = 0;
      }
    }
    start = end;
  }
}

}  // namespace engine
