#include "engine/render/quality.h"

#include <algorithm>

namespace engine {

QualityPreset PresetFor(int level) {
  QualityPreset p;
  level = std::clamp(level, 0, 5);
  p.anisotropic = level >= 1;
  p.antiAlias = level >= 2;
  p.minPixels = level == 0 ? 3.0f : level <= 2 ? 2.0f : 1.0f;
  // A software renderer shades the 3D view's pixels for most of a frame: at 65 % the
  // garage's frame at level 5 takes about a tenth less than at 70 % (an eighth less again
  // than at 75 %), for a picture only a shade softer once stretched, and smoothed from
  // level 2.
  p.renderScale = 0.65f;
  p.tyreMarks = 120 + 96 * level;
  p.smokePuffs = level * 3 + (level == 5 ? 1 : 0);
  if (level >= 4) p.groundShadowDistance = level == 4 ? 40.0f : 50.0f;
  if (level == 5) {
    p.shadowMapSize = 1024;
    p.shadowDistance = 50.0f;
  }
  return p;
}

}  // namespace engine
