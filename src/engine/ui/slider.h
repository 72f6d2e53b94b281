#pragma once
// A horizontal bar showing `value` between `minValue` and `maxValue`. Its fill is the
// widget linked as `fill`, stretched to the fraction of the value.
#include "engine/component.h"
#include "engine/ref.h"
#include "engine/ui/widget.h"

namespace engine {

class Slider : public Component {
 public:
  float minValue = 0;
  float maxValue = 1;
  Ref<Widget> fill;

  float value() const { return value_; }
  void SetValue(float v);
  float normalizedValue() const;

 private:
  float value_ = 0;
};

}  // namespace engine
