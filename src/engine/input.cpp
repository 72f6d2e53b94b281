/*
 * Folds device events into one state that is read during a frame. Setters record both the lasting
 * condition (held keys, live touches) and the momentary edges (pressed, released, pointer events),
 * and EndFrame clears the edges, so readers must run before it.
 */
#include "engine/input.h"

#include <algorithm>

namespace engine {

void Input::EndFrame() {
  s_.pressed.clear();
  s_.released.clear();
  s_.pointer.clear();
  s_.touches.erase(std::remove_if(s_.touches.begin(), s_.touches.end(),
                                  [](const Touch& t) { return t.phase == TouchPhase::Ended; }),
                   s_.touches.end());
  for (auto& t : s_.touches)
    if (t.phase == TouchPhase::Began || t.phase == TouchPhase::Moved) t.phase = TouchPhase::Stationary;
}

float Input::GetAxis(const std::string& name) const {
  auto it = s_.axes.find(name);
  return it == s_.axes.end() ? 0.0f : it->second;
}

void Input::SetAxis(const std::string& name, float value) {
  s_.axes[name] = std::clamp(value, -1.0f, 1.0f);
  if (name == "Mouse X" || name == "Mouse Y") s_.axes[name] = value;  // mouse deltas are unbounded
}

void Input::SetKey(const std::string& key, bool down) {
  if (down) {
    // The insert reports whether the key was new, so key repeat adds no second press. Down and up
    // within one frame leaves the key both pressed and released.
    if (s_.held.insert(key).second) s_.pressed.insert(key);
  } else if (s_.held.erase(key)) {
    s_.released.insert(key);
  }
}

void Input::SetMouseButton(int button, bool down) {
  // Read before SetKey, so a repeated press sends no second pointer event.
  bool wasDown = GetMouseButton(button);
  SetKey(MouseKey(button), down);
  if (button == 0 && wasDown != down) s_.pointer.push_back({down, s_.mouse});
}

void Input::SetTouch(int id, Vec2 position, TouchPhase phase) {
  auto it = std::find_if(s_.touches.begin(), s_.touches.end(), [id](const Touch& t) { return t.id == id; });
  if (it == s_.touches.end()) {
    if (phase == TouchPhase::Ended) return;
    // An unknown id starts as Began even if it arrives as Moved, and its press reaches the UI.
    s_.touches.push_back({id, position, TouchPhase::Began});
    s_.pointer.push_back({true, position});
    return;
  }
  it->position = position;
  it->phase = phase;
  if (phase == TouchPhase::Ended) s_.pointer.push_back({false, position});
}

}  // namespace engine
