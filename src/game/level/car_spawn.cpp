/*
 * Settles one car index from the store and uses it for both the screen labels and the car built at
 * `point`.
 */
#include "game/level/car_spawn.h"

#include "engine/engine.h"
#include "game/save/save_keys.h"

namespace game {

void CarSpawn::OnCreated() {
  ID = SpawnIndex(engine().prefs().GetInt(keys::kSelectedCar), Cars.size());
  NL(ID);
  PlaceCar(scene(), Cars, ID, point);
}

void CarSpawn::update() { NL(ID); }

void CarSpawn::NL(int index) {
  if (index < 0) return;
  const auto i = static_cast<std::size_t>(index);
  // A list too short for the index leaves the old logo or name showing.
  if (CarLogo && i < CarsLogo.size()) CarLogo->sprite = CarsLogo[i];
  if (CarName && i < CarsNameUI.size()) CarName->text = CarsNameUI[i];
}

void CarSpawn::Describe(engine::Fields& fields) const { fields.Add("ID", ID); }

}  // namespace game
