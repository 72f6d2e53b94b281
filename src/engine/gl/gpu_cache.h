#pragma once
// GPU copies of the engine's meshes and textures: each is uploaded once per (object,
// version) and released once the engine object is gone. Entries are keyed by address and
// hold a weak_ptr, so an address reused by a new object is never mistaken for the old one.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/math.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"
#include "engine/gl/gl.h"

namespace engine {

// Vertex attribute locations shared by the 3D shaders.
enum MeshAttrib : GLuint {
  kAttribPosition = 0,
  kAttribNormal = 1,
  kAttribUv = 2,
  kAttribModel0 = 3,  // per instance: model matrix columns 3..6
  kAttribColor = 7,   // per instance: material colour
};

struct GpuMesh {
  GLuint vao = 0, vbo = 0, ebo = 0;
  GLsizei indexCount = 0;
  GLsizei oneTexelFirst = 0;  // where the triangles of one texel each start (Mesh::oneTexelFrom); indexCount: none
  GLenum indexType = GL_UNSIGNED_SHORT;
  long long triangles = 0;
  Vec3 center;        // bounding sphere in mesh space
  float radius = 0;
  bool drawable = false;  // false for an empty or broken mesh
};

struct GpuTexture {
  GLuint id = 0;
  int width = 0, height = 0;
  bool smooth = true;
  bool translucent = false;  // some texel has alpha below 250
  bool valid = false;
};

class GpuCache {
 public:
  GpuCache() = default;
  ~GpuCache();
  GpuCache(const GpuCache&) = delete;
  GpuCache& operator=(const GpuCache&) = delete;

  // The mesh uploaded and ready to draw (its VAO has the per-instance attributes enabled
  // with divisor 1; the caller points them into its instance buffer).
  const GpuMesh& Mesh(const std::shared_ptr<engine::Mesh>& mesh, GLuint instanceBuffer);
  const GpuTexture& Texture(const std::shared_ptr<engine::Texture>& texture);

  // Deletes the GL objects of meshes and textures that no longer exist.
  void Sweep();
  void ReleaseAll();

  std::size_t meshCount() const { return meshes_.size(); }
  std::size_t textureCount() const { return textures_.size(); }
  uint64_t meshUploads() const { return meshUploads_; }
  uint64_t textureUploads() const { return textureUploads_; }

 private:
  struct MeshEntry {
    std::weak_ptr<engine::Mesh> source;
    uint32_t version = 0;
    GpuMesh gpu;
  };
  struct TextureEntry {
    std::weak_ptr<engine::Texture> source;
    uint32_t version = 0;
    GpuTexture gpu;
  };
  static void Upload(const engine::Mesh& mesh, GLuint instanceBuffer, GpuMesh& gpu);
  static void Upload(const engine::Texture& texture, GpuTexture& gpu);
  static void Free(GpuMesh& gpu);
  static void Free(GpuTexture& gpu);

  std::unordered_map<const engine::Mesh*, MeshEntry> meshes_;
  std::unordered_map<const engine::Texture*, TextureEntry> textures_;
  uint64_t meshUploads_ = 0, textureUploads_ = 0;
};

}  // namespace engine
