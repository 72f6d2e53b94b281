/*
 * Drives a settings toggle from its stored entry: a click just rewrites the entry, and a later
 * OnFrame reads it back, sets the label and calls Apply.
 */
#include "game/settings/setting_toggle.h"

#include "engine/engine.h"

namespace game {

const ToggleStep* SettingToggle::StepFor(int32_t value) const {
  for (const ToggleStep& step : steps_)
    if (step.value == value) return &step;
  return nullptr;
}

void SettingToggle::OnCreated() {
  auto& prefs = engine().prefs();
  if (prefs.GetInt(key_) == 0) {
    OnFirstCreation();
    prefs.SetInt(key_, 1);
  }
  ToggleButton()->AddListener([this] { Advance(); });
}

void SettingToggle::Advance() {
  auto& prefs = engine().prefs();
  // The step's own next value closes the cycle: where the last step is {3, label, 1}, a stored 3
  // becomes 1.
  if (const ToggleStep* step = StepFor(prefs.GetInt(key_))) prefs.SetInt(key_, step->next);
}

void SettingToggle::OnFrame() {
  const ToggleStep* step = StepFor(engine().prefs().GetInt(key_));
  if (!step) return;
  ToggleLabel()->text = step->label;
  Apply(*step);
}

void SettingToggle::Describe(engine::Fields& fields) const { fields.Add(key_, engine().prefs().GetInt(key_)); }

}  // namespace game
