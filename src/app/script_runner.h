#pragma once
// Plays a script against the running game, frame by frame, as a player's hands and a
// tester's eyes would.
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/script.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace app {

class ScriptRunner {
 public:
  // What the script prints (`hash`) goes to `out`.
  ScriptRunner(engine::Engine& engine, double frameTime, std::ostream& out = std::cout)
      : engine_(engine), frameTime_(frameTime), out_(out) {}

  // Runs every line; null when the script ran to its end with every expectation
  // holding, otherwise the failure, naming the line.
  std::optional<std::string> Run(const std::vector<ScriptLine>& lines);

 private:
  using Words = std::vector<std::string>;
  // Null on success, otherwise what went wrong on this line.
  std::optional<std::string> Execute(const ScriptLine& line);
  std::optional<std::string> Tap(const std::string& name, bool press, bool release);
  std::optional<std::string> TapIf(const std::string& name);
  std::optional<std::string> Place(const Words& w);
  std::optional<std::string> SetPref(const Words& w);
  std::optional<std::string> Measure(const std::string& seconds);
  std::optional<std::string> Controls(const std::string& kind);
  std::optional<std::string> Expect(const Words& w);
  std::optional<std::string> ExpectDrawn(const Words& w);
  std::optional<std::string> ExpectFits(const Words& w);
  std::optional<std::string> ExpectObject(const Words& w);
  std::optional<std::string> ExpectPref(const Words& w);
  std::optional<std::string> ExpectNear(const Words& w);
  std::optional<std::string> ExpectField(const Words& w);
  std::optional<std::string> ExpectClear(const Words& w);
  // The object a script names (see object_lookup.h); null with `failure` set.
  engine::GameObject* Find(const std::string& name, std::optional<std::string>& failure) const;
  void RunFrames(long count);

  engine::Engine& engine_;
  double frameTime_;
  std::ostream& out_;
};

}  // namespace app
