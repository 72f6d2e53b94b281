#pragma once
// The steering-input icons of the settings page, painted in code: on-screen buttons, a
// steering wheel and a tilted phone.
#include <memory>

#include "engine/render/sprite.h"

namespace content {

enum class SteeringIcon { TouchButtons, SteeringWheel, Tilt };
std::shared_ptr<engine::Sprite> SteeringIconSprite(SteeringIcon icon);

}  // namespace content
