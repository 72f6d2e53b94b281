#pragma once
// A scene: its objects in creation order and the frame phases that call their
// components. A scene is built while it is not yet live (its hooks wait); when it
// becomes the current scene, Activate() creates the components of every shown object.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/game_object.h"

namespace engine {

class Engine;
class PhysicsWorld;

class Scene {
 public:
  Scene(Engine& engine, std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  Engine& engine() const { return *engine_; }
  bool live() const { return live_; }

  GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
  // Destroys the object and everything below it: OnDisabled, then OnDestroyed, then no
  // further hooks. The memory is released at the end of the frame.
  void Destroy(GameObject& object);

  // Objects in creation order, destroyed ones left out.
  std::vector<GameObject*> Objects() const;
  // Active objects with the tag, in creation order.
  std::vector<GameObject*> FindAllWithTag(const std::string& tag) const;
  GameObject* FindWithTag(const std::string& tag) const;
  // A '/'-separated path from a root, or else the first object (in creation order)
  // with that name, shown or hidden.
  GameObject* Find(const std::string& nameOrPath) const;

  template <class T>
  std::vector<T*> FindComponents(bool includeInactive = false) const {
    std::vector<T*> out;
    for (auto& object : objects_) {
      if (object->destroyed() || (!includeInactive && !object->activeInHierarchy())) continue;
      for (auto& c : object->components())
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
  }

  // The scene's physics world, made on first use.
  PhysicsWorld& physics();
  PhysicsWorld* physicsIfMade() const { return physics_.get(); }

  // --- driven by the engine --------------------------------------------------
  void Activate();
  void RunPhysicsStep();
  void RunFrameStep();
  void RunSequences();
  void RunLateFrameStep();
  // Releases objects destroyed during the frame.
  void EndFrame();

 private:
  friend class GameObject;
  template <class Fn>
  void ForEachLiveComponent(Fn&& fn);

  Engine* engine_;
  std::string name_;
  bool live_ = false;
  bool tearingDown_ = false;
  std::unique_ptr<PhysicsWorld> physics_;  // declared before the objects: outlives them
  std::vector<std::unique_ptr<GameObject>> objects_;
};

}  // namespace engine
