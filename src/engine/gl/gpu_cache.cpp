/*
 * Keeps GL copies of engine meshes and textures and hands them out for drawing. A lookup finds the
 * entry by the object's address, frees the copy when the entry belonged to an earlier object, and
 * uploads again when the version has moved on. Uploads that are turned down leave the copy marked
 * as not drawable or not valid, which callers have to check. Sweep drops entries whose object is
 * gone. Lookups, Sweep and ReleaseAll make GL calls, so they need the context that owns the copies
 * to be current.
 */
#include "engine/gl/gpu_cache.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/log.h"
#include "engine/render/mip_chain.h"

namespace engine {
namespace {

// Compares control blocks rather than addresses. The weak_ptr keeps its control block alive, so a
// new object at a reused address has a different one and does not match; a fresh entry's empty
// weak_ptr matches no live object either.
template <class T>
bool SameObject(const std::weak_ptr<T>& weak, const std::shared_ptr<T>& strong) {
  return !weak.owner_before(strong) && !strong.owner_before(weak) && !weak.expired();
}

}  // namespace

GpuCache::~GpuCache() = default;  // the owner calls ReleaseAll while its context is current

const GpuMesh& GpuCache::Mesh(const std::shared_ptr<engine::Mesh>& mesh, GLuint instanceBuffer) {
  MeshEntry& e = meshes_[mesh.get()];
  if (!SameObject(e.source, mesh)) {
    Free(e.gpu);
    e.source = mesh;
    e.version = mesh->version - 1;  // forces the upload below
  }
  if (e.version != mesh->version || !e.gpu.vao) {
    Upload(*mesh, instanceBuffer, e.gpu);
    e.version = mesh->version;
    ++meshUploads_;
  }
  // An unordered_map leaves its elements in place when it grows, so this reference holds until
  // Sweep or ReleaseAll erases the entry.
  return e.gpu;
}

const GpuTexture& GpuCache::Texture(const std::shared_ptr<engine::Texture>& texture) {
  TextureEntry& e = textures_[texture.get()];
  if (!SameObject(e.source, texture)) {
    Free(e.gpu);
    e.source = texture;
    e.version = texture->version - 1;
  }
  if (e.version != texture->version || !e.gpu.id) {
    Upload(*texture, e.gpu);
    e.version = texture->version;
    ++textureUploads_;
  }
  return e.gpu;
}

void GpuCache::Sweep() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second.source.expired()) {
      Free(it->second.gpu);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.source.expired()) {
      Free(it->second.gpu);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

void GpuCache::ReleaseAll() {
  for (auto& [_, e] : meshes_) Free(e.gpu);
  for (auto& [_, e] : textures_) Free(e.gpu);
  meshes_.clear();
  textures_.clear();
}

void GpuCache::Upload(const engine::Mesh& mesh, GLuint instanceBuffer, GpuMesh& gpu) {
  const std::size_t n = mesh.positions.size();
  gpu.drawable = false;
  gpu.indexCount = gpu.oneTexelFirst = 0;
  gpu.triangles = 0;
  if (n == 0 || mesh.indices.size() < 3) return;
  for (uint32_t i : mesh.indices) {
    if (i >= n) {
      LogError("mesh '" + mesh.name + "' has an index past its vertices; it is not drawn");
      return;
    }
  }
  // Interleaved: position, normal, uv. Missing normals point up, missing uvs are 0.
  std::vector<float> vertices(n * 8);
  Vec3 lo = mesh.positions[0], hi = mesh.positions[0];
  for (std::size_t i = 0; i < n; ++i) {
    const Vec3 p = mesh.positions[i];
    const Vec3 nn = i < mesh.normals.size() ? mesh.normals[i] : Vec3{0, 1, 0};
    const Vec2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : Vec2{};
    float* v = &vertices[i * 8];
    v[0] = p.x, v[1] = p.y, v[2] = p.z;
    v[3] = nn.x, v[4] = nn.y, v[5] = nn.z;
    v[6] = uv.x, v[7] = uv.y;
    lo = Min(lo, p);
    hi = Max(hi, p);
  }
  // The sphere is centred on the bounding box and reaches the farthest vertex: points at x = 0 and
  // x = 2 give centre 1, radius 1.
  gpu.center = (lo + hi) * 0.5f;
  gpu.radius = 0;
  for (const Vec3& p : mesh.positions) gpu.radius = std::max(gpu.radius, (p - gpu.center).Length());

  if (!gpu.vao) {
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vbo);
    glGenBuffers(1, &gpu.ebo);
  }
  // The VAO records, with each pointer call, the buffer bound to GL_ARRAY_BUFFER at that moment,
  // so each buffer is bound before its attributes are set.
  glBindVertexArray(gpu.vao);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
               GL_STATIC_DRAW);
  const GLsizei stride = 8 * sizeof(float);
  glEnableVertexAttribArray(kAttribPosition);
  glVertexAttribPointer(kAttribPosition, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(kAttribNormal);
  glVertexAttribPointer(kAttribNormal, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(kAttribUv);
  glVertexAttribPointer(kAttribUv, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));

  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  // Five vec4s, 16 bytes apart in an 80-byte instance: four matrix columns at locations 3 to 6,
  // the colour at 7.
  for (GLuint i = 0; i < 5; ++i) {
    glEnableVertexAttribArray(kAttribModel0 + i);
    glVertexAttribPointer(kAttribModel0 + i, 4, GL_FLOAT, GL_FALSE, 20 * sizeof(float),
                          reinterpret_cast<void*>(static_cast<std::size_t>(i) * 4 * sizeof(float)));
    glVertexAttribDivisor(kAttribModel0 + i, 1);
  }

  // The index buffer binding belongs to the VAO, so it is made while the VAO is still bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ebo);
  // With 65535 vertices the highest index is 65534, which fits in 16 bits.
  if (n <= 65535) {
    std::vector<uint16_t> small(mesh.indices.begin(), mesh.indices.end());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(small.size() * sizeof(uint16_t)), small.data(),
                 GL_STATIC_DRAW);
    gpu.indexType = GL_UNSIGNED_SHORT;
  } else {
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    gpu.indexType = GL_UNSIGNED_INT;
  }
  glBindVertexArray(0);
  // Leftover indices are dropped: 10 become 9. The one-texel start is capped at that count and
  // rounded down too, so 7 becomes 6.
  gpu.indexCount = static_cast<GLsizei>(mesh.indices.size() / 3 * 3);
  gpu.oneTexelFirst = static_cast<GLsizei>(std::min<std::size_t>(mesh.oneTexelFrom, gpu.indexCount) / 3 * 3);
  gpu.triangles = static_cast<long long>(mesh.indices.size() / 3);
  gpu.drawable = gpu.indexCount > 0;
}

void GpuCache::Upload(const engine::Texture& texture, GpuTexture& gpu) {
  gpu.valid = false;
  if (texture.width <= 0 || texture.height <= 0 ||
      texture.pixels.size() < static_cast<std::size_t>(texture.width) * texture.height * 4) {
    LogError("texture '" + texture.name + "' has fewer pixels than its size; it is not drawn");
    return;
  }
  if (!gpu.id) glGenTextures(1, &gpu.id);
  glBindTexture(GL_TEXTURE_2D, gpu.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  // Rows go up top to bottom: texture coordinate v = 0 is the first (top) row.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width, texture.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               texture.pixels.data());
  // Level 0 is the picture itself, so the chain's first entry becomes level 1.
  const std::vector<MipLevel> levels = MakeMipChain(texture.pixels.data(), texture.width, texture.height);
  for (std::size_t i = 0; i < levels.size(); ++i)
    glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(i + 1), GL_RGBA8, levels[i].width, levels[i].height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, levels[i].pixels.data());
  gpu.width = texture.width;
  gpu.height = texture.height;
  gpu.smooth = texture.smooth;
  gpu.translucent = false;
  // Looks at the alpha bytes alone and stops at the first below 250; 250 to 255 count as opaque.
  for (std::size_t i = 3; i < texture.pixels.size(); i += 4) {
    if (texture.pixels[i] < 250) {
      gpu.translucent = true;
      break;
    }
  }
  gpu.valid = true;
}

void GpuCache::Free(GpuMesh& gpu) {
  if (gpu.vao) glDeleteVertexArrays(1, &gpu.vao);
  if (gpu.vbo) glDeleteBuffers(1, &gpu.vbo);
  if (gpu.ebo) glDeleteBuffers(1, &gpu.ebo);
  // Names go back to 0, so the next upload makes new objects and a second Free deletes nothing.
  gpu = GpuMesh{};
}

void GpuCache::Free(GpuTexture& gpu) {
  if (gpu.id) glDeleteTextures(1, &gpu.id);
  gpu = GpuTexture{};
}

}  // namespace engine
