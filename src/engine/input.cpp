#include "engine/input.h"

#include <algorithm>

namespace engine {

void Input::EndFrame() {
  pressed_.clear();
  released_.clear();
  pointer_.clear();
  touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                [](const Touch& t) { return t.phase == TouchPhase::Ended; }),
                 touches_.end());
  for (auto& t : touches_)
    if (t.phase == TouchPhase::Began || t.phase == TouchPhase::Moved) t.phase = TouchPhase::Stationary;
}

float Input::GetAxis(const std::string& name) const {
  auto it = axes_.find(name);
  return it == axes_.end() ? 0.0f : it->second;
}

void Input::SetAxis(const std::string& name, float value) {
  axes_[name] = std::clamp(value, -1.0f, 1.0f);
  if (name == "Mouse X" || name == "Mouse Y") axes_[name] = value;  // mouse deltas are unbounded
}

void Input::SetKey(const std::string& key, bool down) {
  if (down) {
    if (held_.insert(key).second) pressed_.insert(key);
  } else if (held_.erase(key)) {
    released_.insert(key);
  }
}

void Input::SetMouseButton(int button, bool down) {
  bool wasDown = GetMouseButton(button);
  SetKey(MouseKey(button), down);
  if (button == 0 && wasDown != down) pointer_.push_back({down, mouse_});
}

void Input::SetTouch(int id, Vec2 position, TouchPhase phase) {
  auto it = std::find_if(touches_.begin(), touches_.end(), [id](const Touch& t) { return t.id == id; });
  if (it == touches_.end()) {
    if (phase == TouchPhase::Ended) return;
    touches_.push_back({id, position, TouchPhase::Began});
    pointer_.push_back({true, position});
    return;
  }
  it->position = position;
  it->phase = phase;
  if (phase == TouchPhase::Ended) pointer_.push_back({false, position});
}

}  // namespace engine
