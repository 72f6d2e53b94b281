#pragma once
// Finding what a loading stage needs: the object (or component) at a path, or the
// failure that names the path, for the stage to return.
//
//   auto hud = engine::Require(scene, "LevelCanvas/HUD");
//   if (!hud) return hud.failure();
#include <string>

#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/stage_result.h"

namespace engine {

// The object at `path` (Scene::Find: a path from a root, or a name).
Made<GameObject*> Require(Scene& scene, const std::string& path);
// The object at `path` below `parent` (GameObject::FindChild); the failure names the
// whole path from the root.
Made<GameObject*> RequireChild(GameObject& parent, const std::string& path);

// The first T on the object found by Require / RequireChild.
template <class T>
Made<T*> RequireComponent(Made<GameObject*> object, const std::string& what) {
  if (!object) return object.failure();
  if (T* component = (*object)->template GetComponent<T>()) return component;
  return LoadFailure{"no " + what + " on \"" + (*object)->Path() + "\""};
}

}  // namespace engine
