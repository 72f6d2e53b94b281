#pragma once
// A tappable button. Its image on the same object shows its state: the tint multiplies
// the image colour (normal, pressed, not interactable).
#include <functional>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {

class Button : public Component {
 public:
  using Listener = std::function<void()>;

  bool interactable = true;
  Color normalTint{1, 1, 1, 1};
  Color pressedTint{0.78f, 0.78f, 0.78f, 1};
  Color disabledTint{0.6f, 0.6f, 0.6f, 0.6f};

  void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
  void RemoveAllListeners() { listeners_.clear(); }
  // Runs every listener, in the order they were added.
  void Click();

  bool pressed() const { return pressed_; }
  Color CurrentTint() const { return !interactable ? disabledTint : pressed_ ? pressedTint : normalTint; }

 private:
  friend class UiSystem;
  std::vector<Listener> listeners_;
  bool pressed_ = false;
};

}  // namespace engine
