/*
 * Computes a scale as the geometric mean of both window-to-reference ratios: 2 and 0.5 give 1.
 */
#include "engine/ui/canvas.h"

#include <cmath>

namespace engine {

float Canvas::ScaleFor(float windowWidth, float windowHeight) {
  if (windowWidth <= 0 || windowHeight <= 0) return 1;
  float logW = std::log2(windowWidth / kReferenceWidth);
  float logH = std::log2(windowHeight / kReferenceHeight);
  return std::exp2(0.5f * logW + 0.5f * logH);
}

}  // namespace engine
