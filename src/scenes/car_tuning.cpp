/*
 * Builds a car in a fixed order: bare model, the caller's extras, then the applier with lists
 * drawn from the content tables. WearSavedTuning tags the root itself, so it also serves a car not
 * built by BuildTunedCar.
 */
#include "scenes/car_tuning.h"

#include "scenes/content/tuning_items.h"
#include "scenes/content/vehicle_roster.h"

namespace scenes {

engine::GameObject& BuildTunedCar(engine::Scene& scene, const content::CarLook& look, engine::GameObject* parent,
                                  const std::function<void(engine::GameObject& car)>& fit) {
  return scene.Build([&]() -> engine::GameObject& {
    engine::GameObject& car = content::BuildCarModel(scene, look, parent);
    car.SetTag(content::kPlayerTag);
    // An empty fit is allowed and adds nothing.
    if (fit) fit(car);
    WearSavedTuning(car);
    return car;
  });
}

game::UpdateAllSaves& WearSavedTuning(engine::GameObject& carRoot) {
  carRoot.SetTag("_PLAYER");
  auto& applier = carRoot.AddComponent<game::UpdateAllSaves>();
  FillTuningLists(applier);
  return applier;
}

void FillTuningLists(game::UpdateAllSaves& applier) {
  const content::TuningItems& items = content::Tuning();
  applier.Skins = items.skins;
  applier.Colors = items.colors;
  applier.Wheels_Mesh = content::RimMeshes();
  applier.Spoiler_Mesh = content::SpoilerMeshes();
  applier.Roof_Mesh = content::RoofMeshes();
  applier.Hood_Mesh = content::HoodMeshes();
  applier.Egzoz_Mesh = content::ExhaustMeshes();
  applier.Suspension = items.suspensionDistances;
  // Keys are appended while the lists above are assigned, so filling the same applier twice would
  // enter each key twice.
  for (const content::RosterVehicle& car : content::VehicleRoster()) applier.CarKeyNames.push_back(car.keyName);
}

}  // namespace scenes
