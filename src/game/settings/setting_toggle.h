#pragma once
// The pattern of the settings page's toggles: a button and a label over one plain int
// entry. When created, a never-stored entry (0) becomes 1; a click moves the stored
// value to the next of its cycle; every frame the label shows the stored value and the
// toggle applies it where it has something to apply. A value outside the cycle (an
// edited store) is neither shown nor advanced.
#include <cstdint>
#include <vector>

#include "engine/component.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace game {

struct ToggleStep {
  int32_t value;
  const char* label;  // in the display font's glyph encoding
  int32_t next;
};

class SettingToggle : public engine::Component {
 public:
  const char* key() const { return key_; }
  // The step of a value, or null outside the cycle.
  const ToggleStep* StepFor(int32_t value) const;

  void Describe(engine::Fields& fields) const override;

 protected:
  SettingToggle(const char* key, std::vector<ToggleStep> steps) : key_(key), steps_(std::move(steps)) {}

  virtual engine::Button* ToggleButton() const = 0;
  virtual engine::Text* ToggleLabel() const = 0;
  // Runs when the component finds the entry never stored, before it stores 1.
  virtual void OnFirstCreation() {}
  // Runs every frame for the stored value.
  virtual void Apply(const ToggleStep&) {}
  // The click: the stored value's next one.
  void Advance();

  void OnCreated() override;
  void OnFrame() override;

 private:
  const char* key_;
  std::vector<ToggleStep> steps_;
};

}  // namespace game
