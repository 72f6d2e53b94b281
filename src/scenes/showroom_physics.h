#pragma once
// The showroom's cars stand on their wheels: each car model gets a body, a box hull,
// one wheel collider per wheel model and the GaragePhysic that moves the models after
// them. The springs hold the car at its modelled height on the lowest suspension item
// (the one every car starts with), so a higher item lifts it; the brakes stay on so a
// car never rolls off the turntable. Hidden cars are out of the physics world, so they
// neither fall nor wake anything.
#include "engine/game_object.h"
#include "engine/scene.h"
#include "game/garage/garage_physic.h"
#include "scenes/content/car_model.h"

namespace scenes {

// `car` is the model's root, already at its display scale.
game::GaragePhysic& StandOnWheels(engine::Scene& scene, engine::GameObject& car, const content::CarLook& look);

// The solid floor the cars stand on: its top at height 0 under `parent`.
void AddShowroomGround(engine::Scene& scene, engine::GameObject& parent);

}  // namespace scenes
