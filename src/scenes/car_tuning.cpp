#include "scenes/car_tuning.h"

#include "scenes/content/tuning_items.h"
#include "scenes/content/vehicle_roster.h"

namespace scenes {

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
  for (const content::RosterVehicle& car : content::VehicleRoster()) applier.CarKeyNames.push_back(car.keyName);
}

}  // namespace scenes
