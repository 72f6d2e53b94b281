/*
 * Turns car models into cars that the player or the AI can drive. MakeCarDrivable is the shared
 * core: it collects the wheels, picks the handling by name and has the vehicle kit add the
 * controller type asked for. BuildPlayerCar does this inside the callback of BuildTunedCar, while
 * BuildAICar opens its own build step and strips the part tags. In both, the sounds come after the
 * controller, because they take a reference to it.
 */
#include "scenes/drivable_car.h"

#include <vector>

#include "game/level/tyre_marks.h"
#include "game/save/scrambled_prefs.h"
#include "game/vehicle/game_car_controller.h"
#include "game/level/ai_vehicle.h"
#include "kits/ai/drive_control.h"
#include "kits/vehicle/vehicle_builder.h"
#include "scenes/level_sounds.h"
#include "scenes/car_tuning.h"
#include "scenes/content/vehicle_roster.h"

namespace scenes {
namespace {

template <class Controller>
Controller& MakeCarDrivable(engine::Scene& scene, engine::GameObject& root, const content::CarLook& look) {
  std::vector<vehicle::WheelMount> mounts;
  for (engine::GameObject* child : root.children()) {
    const std::string& name = child->name();
    // rfind with position 0 matches only at the start of the name, so this is a prefix test. Only
    // direct children of the root are looked at.
    if (name.rfind("Wheel_", 0) != 0) continue;
    // The wheel object sits at its hub, one tyre radius above the ground.
    mounts.push_back({child, name.rfind("Wheel_F", 0) == 0, child->localPosition().y});
  }
  return vehicle::MakeDrivable<Controller>(scene, root, vehicle::HandlingByName(HandlingNameFor(look)),
                                           content::CarDimensions(look), mounts);
}

// Clears every descendant's tag but leaves the tag of the object passed in alone.
void ClearPartTags(engine::GameObject& object) {
  for (engine::GameObject* child : object.children()) {
    child->SetTag("");
    ClearPartTags(*child);
  }
}

}  // namespace

vehicle::CarController& MakeModelDrivable(engine::Scene& scene, engine::GameObject& root,
                                          const content::CarLook& look) {
  return MakeCarDrivable<vehicle::CarController>(scene, root, look);
}

std::string HandlingNameFor(const content::CarLook& look) {
  if (!look.handling.empty()) return look.handling;
  // There is no default label, so a compiler that checks enum switches can point out a new style
  // without a case. The return after the switch covers values outside the enum.
  switch (look.style) {
    case content::BodyStyle::TruckCab: return "Truck";
    case content::BodyStyle::Sports: return "Sports";
    case content::BodyStyle::Sedan:
    case content::BodyStyle::Hatch:
    case content::BodyStyle::Van:
    case content::BodyStyle::Pickup: return "Hatch";
  }
  return "Hatch";
}

game::GameCarController& BuildPlayerCar(engine::Scene& scene, const content::CarLook& look,
                                        game::ScrambledPrefs* prefs,
                                        const std::function<void(engine::GameObject&)>& dress) {
  // Filled in by the callback, which captures locals by reference. The dereference at the end
  // relies on BuildTunedCar running it before returning.
  game::GameCarController* car = nullptr;
  BuildTunedCar(scene, look, nullptr, [&](engine::GameObject& model) {
    car = &MakeCarDrivable<game::GameCarController>(scene, model, look);
    car->prefs = prefs;
    car->useFuelConsumption = true;
    AddCarSounds(scene, model, *car);
    model.AddComponent<game::TyreMarks>();
    if (engine::GameObject* hull = model.FindChild(vehicle::kHullName)) hull->SetTag("CarBody");
    // Runs last, so `dress` finds the controller and sounds in place. Calling an empty
    // std::function would throw, hence the test.
    if (dress) dress(model);
  });
  return *car;
}

engine::GameObject& BuildAICar(engine::Scene& scene, const content::CarLook& look) {
  return scene.Build([&]() -> engine::GameObject& {
    engine::GameObject& root = content::BuildCarModel(scene, look);
    // The tuning finds the player's parts by their tags in the whole scene; traffic keeps
    // its stock look.
    ClearPartTags(root);
    // Nobody sits in traffic's cabin, and its windows are not see-through.
    if (engine::GameObject* cabin = root.FindChild("Cabin")) cabin->SetActive(false);
    AddCarSounds(scene, root, MakeModelDrivable(scene, root, look));
    root.AddComponent<ai::DriveControl>().controlMode = ai::ControlMode::AI;
    // Distances to the path are measured from the front bumper.
    auto& front = scene.CreateObject("FrontPoint", &root);
    // Half the car's length ahead of the root's origin: a length of 4.6 puts the point at z = 2.3.
    // As a child of the root it moves with the car.
    front.SetLocalPosition({0, 0.5f, content::CarDimensions(look).z / 2});
    root.AddComponent<game::AIVehicle>().frontPoint = &front;
    return root;
  });
}

}  // namespace scenes
