#include "engine/scene.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/physics/physics_world.h"

namespace engine {

Scene::Scene(Engine& engine, std::string name) : engine_(&engine), name_(std::move(name)) {}

Scene::~Scene() {
  tearingDown_ = true;
  // OnDestroyed may still create objects (a wreck left behind): walk by index so the
  // vector may grow. Objects made now start no components and go with the rest.
  for (std::size_t i = 0; i < objects_.size(); ++i) {
    GameObject& object = *objects_[i];
    if (!object.destroyed() && !object.parent()) object.MarkDestroyed();
  }
}

PhysicsWorld& Scene::physics() {
  if (!physics_) physics_ = std::make_unique<PhysicsWorld>();
  return *physics_;
}

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
  objects_.push_back(std::unique_ptr<GameObject>(new GameObject(*this, std::move(name))));
  GameObject& object = *objects_.back();
  if (parent) object.SetParent(parent);
  return object;
}

void Scene::Destroy(GameObject& object) {
  if (object.destroyed()) return;
  object.MarkDestroyed();
  object.SetParent(nullptr);
}

std::vector<GameObject*> Scene::Objects() const {
  std::vector<GameObject*> out;
  for (auto& object : objects_)
    if (!object->destroyed()) out.push_back(object.get());
  return out;
}

std::vector<GameObject*> Scene::FindAllWithTag(const std::string& tag) const {
  std::vector<GameObject*> out;
  for (auto& object : objects_)
    if (!object->destroyed() && object->activeInHierarchy() && object->tag() == tag)
      out.push_back(object.get());
  return out;
}

GameObject* Scene::FindWithTag(const std::string& tag) const {
  for (auto& object : objects_)
    if (!object->destroyed() && object->activeInHierarchy() && object->tag() == tag)
      return object.get();
  return nullptr;
}

GameObject* Scene::Find(const std::string& nameOrPath) const {
  auto slash = nameOrPath.find('/');
  if (slash != std::string::npos) {
    std::string root = nameOrPath.substr(0, slash);
    for (auto& object : objects_) {
      if (object->destroyed() || object->parent() || object->name() != root) continue;
      if (auto* found = object->FindChild(nameOrPath.substr(slash + 1))) return found;
    }
    return nullptr;
  }
  for (auto& object : objects_)
    if (!object->destroyed() && object->name() == nameOrPath) return object.get();
  return nullptr;
}

void Scene::Activate() {
  if (live_) return;
  live_ = true;
  // Roots in creation order; each shown subtree, children included, gets its
  // OnCreated / OnEnabled now.
  std::vector<GameObject*> roots;
  for (auto& object : objects_)
    if (!object->parent()) roots.push_back(object.get());
  for (auto* root : roots)
    if (!root->destroyed() && root->activeInHierarchy()) root->StartShown();
}

template <class Fn>
void Scene::ForEachLiveComponent(Fn&& fn) {
  // Objects created during the loop join in the next frame.
  const std::size_t count = objects_.size();
  for (std::size_t i = 0; i < count; ++i) {
    GameObject* object = objects_[i].get();
    for (std::size_t k = 0; k < object->components_.size(); ++k) {
      if (object->destroyed() || !object->activeInHierarchy()) break;
      Component& c = *object->components_[k];
      if (c.destroyed_ || !c.created_) continue;
      fn(c);
    }
  }
}

void Scene::RunPhysicsStep() {
  ForEachLiveComponent([](Component& c) { c.OnPhysicsStep(); });
}

void Scene::RunFrameStep() {
  ForEachLiveComponent([](Component& c) {
    if (!c.started_) {
      c.started_ = true;
      c.OnStart();
      if (c.destroyed_ || !c.gameObject().activeInHierarchy()) return;
    }
    c.OnFrame();
  });
}

void Scene::RunSequences() {
  ForEachLiveComponent([](Component& c) {
    if (c.hasSequences()) c.ResumeDueSequences();
  });
}

void Scene::RunLateFrameStep() {
  ForEachLiveComponent([](Component& c) {
    if (c.started_) c.OnLateFrame();
  });
}

void Scene::EndFrame() {
  objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                [](const std::unique_ptr<GameObject>& o) { return o->destroyed(); }),
                 objects_.end());
}

}  // namespace engine
