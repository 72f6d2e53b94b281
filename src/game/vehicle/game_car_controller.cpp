/*
 * Carries the fuel level from one run to the next through the scrambled store; without prefs the
 * tank is neither loaded nor saved.
 */
#include "game/vehicle/game_car_controller.h"

#include <charconv>
#include <string>

#include "game/save/save_keys.h"
#include "game/save/scrambled_prefs.h"

namespace game {

void GameCarController::OnVehicleSetUp() {
  useDamage = false;
  if (!prefs) return;
  std::optional<std::string> stored = prefs->LoadString(keys::kFuel);
  if (!stored || stored->empty()) return;
  int level = 0;
  const char* end = stored->data() + stored->size();
  auto [ptr, ec] = std::from_chars(stored->data(), end, level);
  // The whole text must be a number: "12x" parses as 12 but stops before the end, so it is
  // refused.
  if (ec != std::errc() || ptr != end) return;
  fuelTank = static_cast<float>(level);
}

void GameCarController::OnFuelStep() {
  // A level of 37.8 is stored as "37".
  if (prefs) prefs->SaveString(keys::kFuel, std::to_string(static_cast<int>(fuelTank)));
}

}  // namespace game
