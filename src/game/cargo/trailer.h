#pragma once
// A tanker trailer: a body of its own rolling on its own wheels, hitched by a ball joint
// to the player's car. Each time it is shown it takes its place behind the car found by
// the tag "_PLAYER" (its hitch on the car's tow point, facing as the car faces, moving
// as the car moves) and hitches on; so it does again when the car has been put somewhere
// else and left it behind. For each picture its wheel models follow their wheels.
#include <vector>

#include "engine/ref.h"
#include "kits/vehicle/car_controller.h"

namespace engine {
class HitchJoint;
}

namespace game {

class Trailer : public engine::Component {
 public:
  engine::Ref<engine::HitchJoint> hitch;  // on this object; its anchor is the kingpin (its height follows the car)
  std::vector<vehicle::CarWheel> wheels;
  float towGap = 0.4f;  // metres behind the car's hull where the tow point sits

  // Behind the car, facing as it faces, hitched.
  void TakePlaceBehindCar();
  void Describe(engine::Fields& fields) const override;

 protected:
  void OnEnabled() override;
  void OnPhysicsStep() override;
  void OnBeforeDraw() override;
};

}  // namespace game
