#pragma once
// Plays a script against the running game, frame by frame, as a player's hands and a
// tester's eyes would.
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
  ScriptRunner(engine::Engine& engine, double frameTime) : engine_(engine), frameTime_(frameTime) {}

  // Runs every line; null when the script ran to its end with every expectation
  // holding, otherwise the failure, naming the line.
  std::optional<std::string> Run(const std::vector<ScriptLine>& lines);

 private:
  // Null on success, otherwise what went wrong on this line.
  std::optional<std::string> Execute(const ScriptLine& line);
  std::optional<std::string> Tap(const std::string& name, bool press, bool release);
  std::optional<std::string> SetPref(const std::vector<std::string>& w);
  std::optional<std::string> Expect(const std::vector<std::string>& w);
  std::optional<std::string> ExpectPref(const std::vector<std::string>& w);
  engine::GameObject* Find(const std::string& name) const;
  void RunFrames(long count);

  engine::Engine& engine_;
  double frameTime_;
};

}  // namespace app
