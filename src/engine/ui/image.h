#pragma once
// A coloured rectangle, optionally showing a sprite. Panels are images too.
#include <memory>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/render/sprite.h"

namespace engine {

class Image : public Component {
 public:
  std::shared_ptr<Sprite> sprite;
  Color color{1, 1, 1, 1};
  bool raycastTarget = true;  // blocks taps to what lies beneath
  float cornerRadius = 0;     // canvas units; rounded corners for buttons and panels
};

}  // namespace engine
