#include "engine/render/quality.h"

#include <algorithm>

namespace engine {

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

}  // namespace engine
