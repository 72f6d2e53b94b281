#pragma once
// Window and quality settings the game may change; the platform applies them.
#include "engine/math.h"

namespace engine {

struct RenderStats {
  int drawCalls = 0;
  long long triangles = 0;
  int staticUploads = 0;  // static instance data sent to the GPU this frame
  int meshUploads = 0, textureUploads = 0;  // meshes and textures put on the GPU this frame
};

struct RenderSettings {
  // Quality levels 0 (fastest) to 5 (best): see quality.h.
  int qualityLevel = 3;
  int screenWidth = 1280;
  int screenHeight = 720;
  bool fullScreen = false;
  Color ambient{0.45f, 0.47f, 0.52f, 1};
  Color fogColor = Color::Rgb(0x9cc3e6);
  // Things the solids nearest the eye hide (Mesh::solids) are left out.
  bool occlusionCulling = true;
};

}  // namespace engine
