#pragma once
// What the two light handlers share: once, when they start, the selected car's light
// options are shown, or the light button is hidden for a car without them.
#include <cstdint>
#include <vector>

#include "engine/ref.h"
#include "game/save/scrambled_prefs.h"

namespace game {

// The cars that have no front or rear light options.
bool CarHasLightOptions(int32_t carIndex);

// Reads the selected car and shows options[car], or hides `button` for a car without
// options. A selection with no entry in the list (an edited store, or a car the list
// leaves empty) shows nothing and leaves the button; the first of these is logged.
// Returns the car index read.
int32_t ChooseLightOptions(const ScrambledPrefs& prefs, const std::vector<engine::Ref<engine::GameObject>>& options,
                           engine::GameObject* button, const char* which);

}  // namespace game
