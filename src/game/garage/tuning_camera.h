#pragma once
// The orbit camera of the tuning page. Dragging with the primary button (or a finger)
// turns the view round the orbit point ("MouX" / "MouY" from the touch pad); the
// middle button zooms with "MouY" and moves the orbit point with the mouse. Each time
// the camera is switched on it starts again from where it stands, and the orbit point
// ("Cam Target", made when none is linked) stays in the scene. Runs after every other
// frame step, so it sees the car where it ended up this frame.
#include <cstdint>

#include "engine/math.h"
#include "engine/ref.h"

namespace game {

class TuningCamera : public engine::Component {
 public:
  engine::Ref<engine::GameObject> target;
  engine::Vec3 targetOffset{};
  float distance = 5;
  float maxDistance = 20;
  float minDistance = 0.6f;
  float xSpeed = 200;
  float ySpeed = 200;
  int32_t yMinLimit = -80;
  int32_t yMaxLimit = 80;
  int32_t zoomRate = 40;
  float panSpeed = 0.3f;
  float zoomDampening = 5;

  float xDeg = 0;
  float yDeg = 0;
  float currentDistance = 0;
  float desiredDistance = 0;
  engine::Quat currentRotation{};
  engine::Quat desiredRotation{};
  engine::Quat rotation{};
  engine::Vec3 position{};

  static float ClampAngle(float angle, float min, float max);
  void Init();

  void Describe(engine::Fields& fields) const override;

 protected:
  void OnEnabled() override { Init(); }
  void OnLateFrame() override;
};

}  // namespace game
