#pragma once
// The garage's 3D showroom: a dark studio with a tiled floor, a curved backdrop lit by
// light strips, a turntable, a directional light and the roster's car models at the
// origin under the object "ShowroomCars" (each tagged "_PLAYER"; only car 0 shown),
// standing on their wheels on the solid floor. The two camera objects passed in get
// their Camera components and places: the main camera frames the car in the right
// ~60% of a 16:9 screen (the menu sits on the left third), the tuning camera a closer
// three-quarter view. Their names and active flags are left as they are.
#include "engine/game_object.h"
#include "engine/scene.h"

namespace scenes {

// Returns "ShowroomCars", the roster's cars in roster order.
engine::GameObject& BuildShowroom(engine::Scene& scene, engine::GameObject& mainCamera, engine::GameObject& tuningCamera);

// Where the showroom's cameras stand and look (for tests and later camera moves).
struct ShowroomShot {
  engine::Vec3 eye;
  engine::Vec3 eulerDegrees;
  float fieldOfView;
};
ShowroomShot MainShowroomShot();
ShowroomShot TuningShowroomShot();

}  // namespace scenes
