/*
 * Finds a scene object by a slash-separated path whose steps need not be direct parent and child.
 * FindObject splits the path, turns a leading #tag into an anchor object, then checks each
 * object's name and ancestors; MissingObjectMessage splits the same way to explain a failure.
 */
#include "app/object_lookup.h"

#include <vector>

#include "engine/scene.h"

namespace app {
namespace {

// Gives at least one step, so steps[0] can be read. "a//b" yields "a", "" and "b", and FindObject
// rejects empty steps.
std::vector<std::string> Steps(const std::string& name) {
  std::vector<std::string> steps;
  std::size_t start = 0;
  while (true) {
    auto slash = name.find('/', start);
    steps.push_back(name.substr(start, slash - start));
    if (slash == std::string::npos) return steps;
    start = slash + 1;
  }
}

bool IsTag(const std::string& step) { return step.size() > 1 && step[0] == '#'; }

// True when the ancestors of `object` hold steps[0 .. last) in order, bottom-up, and
// (when given) `anchor` above them all. Taking the nearest match for each step is enough.
bool AncestorsMatch(const engine::GameObject& object, const std::vector<std::string>& steps, std::size_t last,
                    const engine::GameObject* anchor) {
  const engine::GameObject* at = object.parent();
  for (std::size_t i = last; i-- > 0;) {
    while (at && at->name() != steps[i]) at = at->parent();
    if (!at) return false;
    // Moves past the match so that one ancestor cannot stand for two steps.
    at = at->parent();
  }
  if (!anchor) return true;
  while (at && at != anchor) at = at->parent();
  return at != nullptr;
}

}  // namespace

engine::GameObject* FindObject(const engine::Scene& scene, const std::string& name) {
  std::vector<std::string> steps = Steps(name);
  for (const auto& step : steps)
    if (step.empty()) return nullptr;
  const engine::GameObject* anchor = nullptr;
  std::size_t first = 0;
  if (IsTag(steps[0])) {
    engine::GameObject* tagged = scene.FindWithTag(steps[0].substr(1));
    if (!tagged || steps.size() == 1) return tagged;
    anchor = tagged;
    first = 1;
  }
  // For "#player/Door/Handle" this leaves Door and Handle: a Handle matches if a Door is above it
  // and the tagged object is above that Door.
  std::vector<std::string> below(steps.begin() + static_cast<long>(first), steps.end());
  for (engine::GameObject* object : scene.Objects())
    if (object->name() == below.back() && AncestorsMatch(*object, below, below.size() - 1, anchor)) return object;
  return nullptr;
}

std::string MissingObjectMessage(const engine::Scene& scene, const std::string& name) {
  std::string first = Steps(name)[0];
  if (IsTag(first) && !scene.FindWithTag(first.substr(1))) return "no shown object tagged \"" + first.substr(1) + "\"";
  return "no object named \"" + name + "\"";
}

}  // namespace app
