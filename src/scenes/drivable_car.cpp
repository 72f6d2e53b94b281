#include "scenes/drivable_car.h"

#include <vector>

#include "game/save/scrambled_prefs.h"
#include "game/vehicle/game_car_controller.h"
#include "kits/ai/drive_control.h"
#include "kits/ai/node_follower.h"
#include "kits/vehicle/vehicle_builder.h"
#include "scenes/car_tuning.h"

namespace scenes {
namespace {

template <class Controller>
Controller& MakeCarDrivable(engine::Scene& scene, engine::GameObject& root, const content::CarLook& look) {
  std::vector<vehicle::WheelMount> mounts;
  for (engine::GameObject* child : root.children()) {
    const std::string& name = child->name();
    if (name.rfind("Wheel_", 0) != 0) continue;
    // The wheel object sits at its hub, one tyre radius above the ground.
    mounts.push_back({child, name.rfind("Wheel_F", 0) == 0, child->localPosition().y});
  }
  return vehicle::MakeDrivable<Controller>(scene, root, vehicle::HandlingByName(HandlingNameFor(look)),
                                           content::CarDimensions(look), mounts);
}

void ClearPartTags(engine::GameObject& object) {
  for (engine::GameObject* child : object.children()) {
    child->SetTag("");
    ClearPartTags(*child);
  }
}

}  // namespace

std::string HandlingNameFor(const content::CarLook& look) {
  if (!look.handling.empty()) return look.handling;
  switch (look.style) {
    case content::BodyStyle::TruckCab: return "Truck";
    case content::BodyStyle::Sports: return "Sports";
    case content::BodyStyle::Sedan: return "Hatch";
  }
  return "Hatch";
}

game::GameCarController& BuildPlayerCar(engine::Scene& scene, const content::CarLook& look,
                                        game::ScrambledPrefs* prefs) {
  engine::GameObject& root = content::BuildCarModel(scene, look);
  WearSavedTuning(root);  // tags it "_PLAYER" and dresses it in the garage's tuning
  auto& car = MakeCarDrivable<game::GameCarController>(scene, root, look);
  car.prefs = prefs;
  car.useFuelConsumption = true;
  if (engine::GameObject* hull = root.FindChild(vehicle::kHullName)) hull->SetTag("CarBody");
  return car;
}

engine::GameObject& BuildAICar(engine::Scene& scene, const content::CarLook& look) {
  engine::GameObject& root = content::BuildCarModel(scene, look);
  // The tuning finds the player's parts by their tags in the whole scene; traffic keeps
  // its stock look.
  ClearPartTags(root);
  MakeCarDrivable<vehicle::CarController>(scene, root, look);
  root.AddComponent<ai::DriveControl>().controlMode = ai::ControlMode::AI;
  root.AddComponent<ai::NodeFollower>();
  return root;
}

}  // namespace scenes
