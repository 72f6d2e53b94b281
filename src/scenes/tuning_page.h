#pragma once
// The garage's tuning page (TUNING_UI): the nine category buttons and their panels with
// a part shop on each, the light and logo shops behind their own buttons, the balance
// and the way back home.
#include "engine/game_object.h"
#include "engine/scene.h"

namespace game {
class ScrambledPrefs;
}

namespace scenes {

// Builds the page under the menu canvas, hidden; the shops buy through `prefs`.
engine::GameObject& BuildTuningPage(engine::Scene& scene, engine::GameObject& canvas, game::ScrambledPrefs* prefs);

}  // namespace scenes
