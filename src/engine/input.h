#pragma once
// What the player's hands do this frame: named axes, keys, mouse buttons and touches.
// The platform feeds it from real devices; tests and scripts inject the same events.
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
  int id = 0;
  Vec2 position;  // window pixels, origin top-left
  TouchPhase phase = TouchPhase::Began;
  friend bool operator==(const Touch&, const Touch&) = default;
};

// A press or release of the pointer (mouse button 0 or a finger) for the UI.
struct PointerEvent {
  bool down = false;
  Vec2 position;  // window pixels, origin top-left
  friend bool operator==(const PointerEvent&, const PointerEvent&) = default;
};

class Input {
 public:
  // Everything the input holds. A recording of a run stores it frame by frame, so any
  // new kind of input belongs in here.
  struct State {
    std::map<std::string, float> axes;
    std::set<std::string> held, pressed, released;
    Vec2 mouse;
    std::vector<Touch> touches;
    std::vector<PointerEvent> pointer;
    friend bool operator==(const State&, const State&) = default;
  };
  const State& state() const { return s_; }
  // Replaces all of it, as a replay does before a frame reads it.
  void Restore(State state) { s_ = std::move(state); }

  // Called by the engine at the end of every frame: this frame's presses and releases
  // are over. Events injected between frames count for the next frame.
  void EndFrame();

  float GetAxis(const std::string& name) const;
  void SetAxis(const std::string& name, float value);

  // Keys by lower-case name ("a", "space", "escape", "left", ...).
  bool GetKey(const std::string& key) const { return s_.held.count(key) != 0; }
  bool GetKeyDown(const std::string& key) const { return s_.pressed.count(key) != 0; }
  bool GetKeyUp(const std::string& key) const { return s_.released.count(key) != 0; }
  void SetKey(const std::string& key, bool down);

  bool GetMouseButton(int button) const { return GetKey(MouseKey(button)); }
  bool GetMouseButtonDown(int button) const { return GetKeyDown(MouseKey(button)); }
  bool GetMouseButtonUp(int button) const { return GetKeyUp(MouseKey(button)); }
  Vec2 mousePosition() const { return s_.mouse; }
  void SetMousePosition(Vec2 position) { s_.mouse = position; }
  // Button 0 also drives the UI pointer.
  void SetMouseButton(int button, bool down);

  const std::vector<Touch>& touches() const { return s_.touches; }
  // Touches that ended are dropped at the next frame; Began turns into Stationary.
  void SetTouch(int id, Vec2 position, TouchPhase phase);

  const std::vector<PointerEvent>& pointerEvents() const { return s_.pointer; }
  // A finger on the screen, a mouse button held, or a press or release this frame:
  // something the UI's hit tests must answer.
  bool pointerActive() const {
    return !s_.pointer.empty() || !s_.touches.empty() || GetMouseButton(0) || GetMouseButton(1) ||
           GetMouseButton(2);
  }

 private:
  static std::string MouseKey(int button) { return "mouse" + std::to_string(button); }
  State s_;
};

}  // namespace engine
