#pragma once
// What the player's hands do this frame: named axes, keys, mouse buttons and touches.
// The platform feeds it from real devices; tests and scripts inject the same events.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
  int id = 0;
  Vec2 position;  // window pixels, origin top-left
  TouchPhase phase = TouchPhase::Began;
};

// A press or release of the pointer (mouse button 0 or a finger) for the UI.
struct PointerEvent {
  bool down = false;
  Vec2 position;  // window pixels, origin top-left
};

class Input {
 public:
  // Called by the engine at the end of every frame: this frame's presses and releases
  // are over. Events injected between frames count for the next frame.
  void EndFrame();

  float GetAxis(const std::string& name) const;
  void SetAxis(const std::string& name, float value);

  // Keys by lower-case name ("a", "space", "escape", "left", ...).
  bool GetKey(const std::string& key) const { return held_.count(key) != 0; }
  bool GetKeyDown(const std::string& key) const { return pressed_.count(key) != 0; }
  bool GetKeyUp(const std::string& key) const { return released_.count(key) != 0; }
  void SetKey(const std::string& key, bool down);

  bool GetMouseButton(int button) const { return GetKey(MouseKey(button)); }
  bool GetMouseButtonDown(int button) const { return GetKeyDown(MouseKey(button)); }
  bool GetMouseButtonUp(int button) const { return GetKeyUp(MouseKey(button)); }
  Vec2 mousePosition() const { return mouse_; }
  void SetMousePosition(Vec2 position) { mouse_ = position; }
  // Button 0 also drives the UI pointer.
  void SetMouseButton(int button, bool down);

  const std::vector<Touch>& touches() const { return touches_; }
  // Touches that ended are dropped at the next frame; Began turns into Stationary.
  void SetTouch(int id, Vec2 position, TouchPhase phase);

  const std::vector<PointerEvent>& pointerEvents() const { return pointer_; }

 private:
  static std::string MouseKey(int button) { return "mouse" + std::to_string(button); }
  std::map<std::string, float> axes_;
  std::set<std::string> held_, pressed_, released_;
  Vec2 mouse_;
  std::vector<Touch> touches_;
  std::vector<PointerEvent> pointer_;
};

}  // namespace engine
