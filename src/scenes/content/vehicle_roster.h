#pragma once
// The garage's vehicles in their fixed order: the index is the car index everywhere
// (showroom, light options, the level's car templates). Car 0 is the car every player
// starts with; cars 1 to 7 are the trucks whose cabins carry gauges; cars 0 to 7 are
// always owned and the cars from index 8 on are for sale.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "scenes/content/car_model.h"

namespace engine {
class Engine;
}

namespace content {

struct RosterVehicle {
  CarLook look;         // look.displayName is the model's object name, shown in the showroom
  std::string keyName;  // names the car in save keys
  float motor = 0;      // ratings out of kRatingMax
  float speed = 0;
  int price = 0;         // coins; 0 for the cars that are always owned
  bool hasLights = true;  // front- and rear-light options exist for it
};

inline constexpr float kRatingMax = 10;
// The tag of the car the player drives or looks at; only one such car is shown at a time.
inline constexpr const char* kPlayerTag = "_PLAYER";
inline constexpr int kAlwaysOwnedCars = 8;

const std::vector<RosterVehicle>& VehicleRoster();

// The car's logo, painted once and shared for as long as the engine lives.
std::shared_ptr<engine::Sprite> RosterLogo(engine::Engine& engine, int index);

}  // namespace content
