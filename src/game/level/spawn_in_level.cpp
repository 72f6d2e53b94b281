/*
 * Resets the advert mark, then builds the selected car and keeps a reference to it, which stays
 * empty when the car list is empty.
 */
#include "game/level/spawn_in_level.h"

#include "engine/engine.h"
#include "game/save/save_keys.h"
#include "game/save/scrambled_prefs.h"

namespace game {

void SpawnInLevel::OnCreated() {
  if (prefs) prefs->SaveInt(keys::kAdvertPaid, 0);
  ID = SpawnIndex(engine().prefs().GetInt(keys::kSelectedCar), Cars.size());
  spawned_ = PlaceCar(scene(), Cars, ID, point);
}

void SpawnInLevel::Describe(engine::Fields& fields) const {
  fields.Add("ID", ID);
  fields.Add("spawned", spawned_ ? spawned_->name() : std::string());
}

}  // namespace game
