#pragma once
// A small depth picture of the solid boxes nearest the eye (Mesh::solids: a city's
// buildings), drawn on the CPU each frame, and the test of a world box against it: a box
// is hidden when every pixel its picture could cover holds a solid nearer than the box's
// nearest point. Depth is the distance along the view; pixels are sampled at their
// centres and a tested box's picture is grown by a pixel, so a gap between two solids
// narrower than a pixel of this picture may hide what lies only beyond it.
#include <vector>

#include "engine/math.h"

namespace engine {

struct SolidBox;

class OcclusionBuffer {
 public:
  static constexpr int kWidth = 256, kHeight = 144;

  // Starts a picture from `eye` through `viewProjection`, empty: nothing is hidden yet.
  void Begin(const Mat4& viewProjection, Vec3 eye, float nearClip);
  // Draws a solid's faces (its corners in the world).
  void AddSolid(const SolidBox& box);
  // False when the world box lies wholly behind the solids drawn so far.
  bool BoxVisible(Vec3 min, Vec3 max) const;

 private:
  struct Clip {
    float x, y, w;  // clip space; w is the distance along the view
  };
  struct Corner {
    float x, y, depth;  // pixels and distance along the view
  };
  Clip ToClip(Vec3 p) const;
  void AddFace(const Clip (&ring)[4]);
  void FillTriangle(Corner a, Corner b, Corner c);

  Mat4 viewProjection_;
  Vec3 eye_;
  float nearClip_ = 0.1f;
  int solids_ = 0;
  std::vector<float> nearness_ = std::vector<float>(kWidth * kHeight);  // one over the depth; 0: empty
};

}  // namespace engine
