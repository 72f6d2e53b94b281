#pragma once
// A blink on an image: while `blinking` is on, the image fades in and out every
// `period` seconds of real time; switched off, the image shows steadily. The image's
// opacity is worked out for each picture.
#include "engine/component.h"

namespace kits {

class BlinkAnimation : public engine::Component {
 public:
  bool blinking = false;
  float period = 0.5f;     // seconds per on-and-off
  float dimAlpha = 0.15f;  // the image's opacity in the off half

  void Describe(engine::Fields& fields) const override { fields.Add("blinking", blinking); }

 protected:
  void OnCreated() override;
  void OnBeforeDraw() override;

 private:
  float fullAlpha_ = 1;
  float phase_ = 0;
  double shownAt_ = -1;  // real time of the last picture; none yet
};

}  // namespace kits
