#pragma once
// How scripts name objects:
//   Name        the first object with that name in creation order, shown or hidden
//   A/B/C       the first C (in creation order) somewhere below a B somewhere below an A;
//               A need not be a root and each step may skip levels
//   #TAG        the first shown object with that tag; it may start a path (#_PLAYER/Wheel)
#include <string>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace app {

engine::GameObject* FindObject(const engine::Scene& scene, const std::string& name);
// Why FindObject found nothing, for a script's failure message.
std::string MissingObjectMessage(const engine::Scene& scene, const std::string& name);

}  // namespace app
