/*
 * Adds up real time between pictures in phase_ and picks one of two opacities from it, starting
 * with the full one.
 */
#include "kits/blink_animation.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/image.h"

namespace kits {

void BlinkAnimation::OnCreated() {
  if (auto* image = gameObject().GetComponent<engine::Image>()) fullAlpha_ = image->color.a;
}

void BlinkAnimation::OnBeforeDraw() {
  const double now = engine().time().unscaledTime;
  const float sinceLast = shownAt_ < 0 ? 0.0f : static_cast<float>(now - shownAt_);
  // Stored even while not blinking, so switching on doesn't count the idle time as one long gap.
  shownAt_ = now;
  auto* image = gameObject().GetComponent<engine::Image>();
  if (!image) return;
  if (!blinking) {
    phase_ = 0;
    image->color.a = fullAlpha_;
    return;
  }
  // With a period of 0.5, 0.45 + 0.1 wraps to 0.05, in the full half.
  phase_ = std::fmod(phase_ + sinceLast, period);
  image->color.a = phase_ < period / 2 ? fullAlpha_ : dimAlpha;
}

}  // namespace kits
