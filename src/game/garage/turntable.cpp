#include "game/garage/turntable.h"

#include <cmath>
#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/physics/rigidbody.h"

namespace game {

void Turntable::OnFrame() {
  const float dt = engine().time().deltaTime;
  if (engine().input().pointerActive()) {
    sinceTouch_ = 0;
    return;
  }
  sinceTouch_ += dt;
  if (sinceTouch_ < restAfterTouch || dt == 0) return;
  // A car still dropping or settling on its springs is left to come to rest first: the
  // table waits for it.
  std::vector<engine::Rigidbody*> bodies;
  if (ShowroomCars) {
    for (engine::GameObject* car : ShowroomCars->children()) {
      if (!car->activeSelf()) continue;
      auto* body = car->GetComponent<engine::Rigidbody>();
      if (body && !body->IsSleeping()) return;
      if (body) bodies.push_back(body);
    }
  }
  const float step = degreesPerSecond * dt;
  angle = std::fmod(angle + step, 360.0f);
  gameObject().SetLocalRotation(engine::Quat::Euler({0, angle, 0}));
  // The car stands on the table's centre: it turns about its own place there, and sleeps on.
  const engine::Quat turn = engine::Quat::AngleAxis(step, {0, 1, 0});
  for (engine::Rigidbody* body : bodies) {
    engine::GameObject& car = body->gameObject();
    body->Teleport(car.position(), turn * car.rotation());
    body->Sleep();  // it was at rest, and stays so: only the table moved it
  }
}

void Turntable::Describe(engine::Fields& fields) const { fields.Add("angle", angle); }

}  // namespace game
