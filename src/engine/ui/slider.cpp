/*
 * Clamps the value and moves the fill's right anchor to match.
 */
#include "engine/ui/slider.h"

#include <algorithm>

namespace engine {

void Slider::SetValue(float v) {
  // std::clamp needs its lower bound first, so reversed limits are put in order.
  value_ = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
  if (auto* f = fill.get()) {
    f->anchorMin = {0, 0};
    f->anchorMax = {normalizedValue(), 1};
  }
}

float Slider::normalizedValue() const {
  return maxValue == minValue ? 0.0f : (value_ - minValue) / (maxValue - minValue);
}

}  // namespace engine
