/*
 * Turns a null result from Scene::Find or GameObject::FindChild into a LoadFailure quoting the
 * path, for a child with the parent's path and a slash before it.
 */
#include "engine/require.h"

namespace engine {

LoadFailure MissingObject(const std::string& path) { return {"no object \"" + path + "\""}; }

Made<GameObject*> Require(Scene& scene, const std::string& path) {
  if (GameObject* object = scene.Find(path)) return object;
  return MissingObject(path);
}

Made<GameObject*> RequireChild(GameObject& parent, const std::string& path) {
  if (GameObject* object = parent.FindChild(path)) return object;
  return MissingObject(parent.Path() + "/" + path);
}

}  // namespace engine
