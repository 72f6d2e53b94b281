#pragma once
// Writes the starting values of a new save once. The marker goes last, so a first run
// cut short is repeated in full on the next start.

namespace game {

class ScrambledPrefs;

void RunFirstRunStep(ScrambledPrefs& prefs);

}  // namespace game
