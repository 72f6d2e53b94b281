/*
 * The stored car index decides between hiding the button and switching on one entry.
 */
#include "game/garage/light_options.h"

#include "engine/log.h"
#include "game/save/save_keys.h"

namespace game {

bool CarHasLightOptions(int32_t carIndex) { return carIndex != 4 && carIndex != 7; }

int32_t ChooseLightOptions(const ScrambledPrefs& prefs, const std::vector<engine::Ref<engine::GameObject>>& options,
                           engine::GameObject* button, const char* which) {
  const int32_t id = prefs.LoadInt(keys::kSelectedCar);
  if (!CarHasLightOptions(id)) {
    if (button) button->SetActive(false);
    return id;
  }
  // A stored -1 passes the test above, so the bounds must be checked before the list is read.
  if (id < 0 || id >= static_cast<int32_t>(options.size()) || !options[static_cast<std::size_t>(id)]) {
    engine::LogWarning(std::string(which) + " lights: no options for car " + std::to_string(id));
    return id;
  }
  // Other entries are not switched off here.
  options[static_cast<std::size_t>(id)]->SetActive(true);
  return id;
}

}  // namespace game
