/*
 * Owns a scene's objects in slots sorted by creation serial, and keeps their components in one
 * list per phase or kind. Sync works out which lists a component belongs in, and the Run functions
 * walk them to call hooks or resume sequences. Destroying an object marks and detaches it; its
 * slot is emptied only in EndFrame, so walks over the slots must skip empty ones.
 */
#include "engine/scene.h"

#include <algorithm>
#include <unordered_set>

#include "engine/engine.h"
#include "engine/physics/physics_world.h"

namespace engine {

namespace {
// Starts at 1, so no scene shares the 0 that StaticBatches::sceneSerial_ begins with.
uint64_t nextSceneSerial = 1;
}

Scene::Scene(Engine& engine, std::string name)
    : engine_(&engine), serial_(nextSceneSerial++), name_(std::move(name)) {}

Scene::~Scene() {
  tearingDown_ = true;
  // OnDestroyed may still create objects (a wreck left behind): walk by index so the
  // vector may grow. Objects made now start no components and go with the rest.
  for (std::size_t i = 0; i < objects_.size(); ++i) {
    GameObject* object = objects_[i].object.get();
    if (object && !object->destroyed() && !object->parent()) object->MarkDestroyed();
  }
}

PhysicsWorld& Scene::physics() {
  if (!physics_) physics_ = std::make_unique<PhysicsWorld>();
  return *physics_;
}

// The reference stays good as objects_ grows, since each slot holds its object by pointer. Serials
// only rise, which keeps objects_ sorted for the search in EndFrame.
GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
  const uint64_t serial = nextSerial_++;
  objects_.push_back({serial, std::unique_ptr<GameObject>(new GameObject(*this, std::move(name), serial))});
  GameObject& object = *objects_.back().object;
  SyncTag(object);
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
  for (auto& [serial, object] : objects_)
    if (object && !object->destroyed()) out.push_back(object.get());
  return out;
}

std::vector<GameObject*> Scene::FindAllWithTag(const std::string& tag) const {
  std::vector<GameObject*> out;
  auto it = tags_.find(tag);
  if (it != tags_.end()) it->second.ForEach([&](GameObject& o) { out.push_back(&o); });
  return out;
}

GameObject* Scene::FindWithTag(const std::string& tag) const {
  auto it = tags_.find(tag);
  return it == tags_.end() ? nullptr : it->second.First();
}

// A path is split at its first slash: "A/B/C" looks for "B/C" under each root named "A" until one
// has it. A bare name matches at any depth, inactive objects included, and the earliest created
// wins.
GameObject* Scene::Find(const std::string& nameOrPath) const {
  auto slash = nameOrPath.find('/');
  if (slash != std::string::npos) {
    std::string root = nameOrPath.substr(0, slash);
    for (auto& [serial, object] : objects_) {
      if (!object || object->destroyed() || object->parent() || object->name() != root) continue;
      if (auto* found = object->FindChild(nameOrPath.substr(slash + 1))) return found;
    }
    return nullptr;
  }
  for (auto& [serial, object] : objects_)
    if (object && !object->destroyed() && object->name() == nameOrPath) return object.get();
  return nullptr;
}

void Scene::SyncTag(GameObject& object) {
  if (object.destroyed() || !object.activeInHierarchy()) {
    UnindexTag(object);
    return;
  }
  tags_[object.tag()].Add(object);
}

// Looks under the tag the object has at this moment, so a change of tag must unindex first and
// call SyncTag after.
void Scene::UnindexTag(GameObject& object) {
  auto it = tags_.find(object.tag());
  if (it != tags_.end()) it->second.Remove(object);
}

Scene::List Scene::ListOf(ComponentKind kind) {
  switch (kind) {
    case ComponentKind::kRenderer: return kMovingRenderers;
    case ComponentKind::kCamera: return kCameras;
    case ComponentKind::kLight: return kLights;
    case ComponentKind::kAudioSource: return kAudioSources;
    case ComponentKind::kCanvas: return kCanvases;
    case ComponentKind::kOther: break;
  }
  return kListCount;
}

void Scene::Sync(Component& c) {
  const bool live = live_ && c.created_ && !c.destroyed_ && c.object_->activeInHierarchy();
  uint16_t want = 0;
  auto wantIf = [&](List list, bool in) {
    if (in) want |= static_cast<uint16_t>(1u << list);
  };
  if (live) {
    // A component not yet started is listed even without a frame hook, because RunFrameStep is
    // what calls OnStart.
    wantIf(kFrameList, !c.started_ || !(c.unusedHooks_ & Component::kFrameHook));
    wantIf(kLateList, !(c.unusedHooks_ & Component::kLateHook));
    wantIf(kPhysicsList, !(c.unusedHooks_ & Component::kPhysicsHook));
    wantIf(kDrawList, !(c.unusedHooks_ & Component::kDrawHook));
    wantIf(kSequenceList, c.hasSequences());
    if (c.kind_ == ComponentKind::kRenderer)
      wantIf(c.object_->isStatic() ? kStaticRenderers : kMovingRenderers, true);
    else if (c.kind_ != ComponentKind::kOther)
      wantIf(ListOf(c.kind_), true);
  }
  // Only lists that differ are touched: listedIn_ 0b0011 and want 0b0110 give 0b0101, so bit 0 is
  // removed, bit 2 added and bit 1 left alone.
  const uint16_t changed = want ^ c.listedIn_;
  if (!changed) return;
  for (int list = 0; list < kListCount; ++list) {
    const uint16_t bit = static_cast<uint16_t>(1u << list);
    if (!(changed & bit)) continue;
    if (want & bit)
      lists_[list].Add(c);
    else
      lists_[list].Remove(c);
  }
  if (changed & (1u << kStaticRenderers)) MarkStaticChanged();
  c.listedIn_ = want;
}

void Scene::Activate() {
  if (live_) return;
  live_ = true;
  // Roots in creation order; each shown subtree, children included, gets its
  // OnCreated / OnEnabled now.
  std::vector<GameObject*> roots;
  // Gathered before any is started: handlers may create objects, and growing objects_ would break
  // a loop over it. They may also destroy a later root, hence the destroyed test below.
  for (auto& [serial, object] : objects_)
    if (object && !object->parent()) roots.push_back(object.get());
  for (auto* root : roots)
    if (!root->destroyed() && root->activeInHierarchy()) root->StartShown();
}

void Scene::CommitBuild() {
  if (deferred_.empty()) return;
  // Moved out first, so that components deferred while these start wait in a fresh list for the
  // next call.
  std::vector<Component*> deferred = std::move(deferred_);
  deferred_.clear();
  // Objects that waited, and the highest of them above each one.
  std::unordered_set<const GameObject*> marked;
  for (Component* c : deferred) marked.insert(&c->gameObject());
  std::vector<GameObject*> tops;
  std::unordered_set<const GameObject*> topSet;
  for (Component* c : deferred) {
    GameObject* top = &c->gameObject();
    // Climbs all the way up, as an object that did not wait may sit between two that did: with A
    // and C waiting and B between them, C's top is A.
    for (GameObject* above = top->parent(); above; above = above->parent())
      if (marked.count(above)) top = above;
    if (topSet.insert(top).second) tops.push_back(top);
  }
  for (GameObject* top : tops)
    if (!top->destroyed()) top->StartBuilt(marked);
}

template <class Fn>
void Scene::RunPhase(List list, Fn&& fn) {
  // Objects created during the walk join in the next frame.
  const uint64_t limit = nextSerial_ << GameObject::kComponentBits;
  // The limit is the lowest key a component of the next object could have: with nextSerial_ at 8,
  // objects up to 7 are walked and 8 onwards wait.
  lists_[list].ForEach(limit, fn);
}

// Does not test started_, so OnPhysicsStep can run before the component's OnStart.
void Scene::RunPhysicsStep() {
  RunPhase(kPhysicsList, [this](Component& c) {
    c.RunHandler([&c] { c.OnPhysicsStep(); });
    if (c.unusedHooks_ & Component::kPhysicsHook) Sync(c);
  });
}

void Scene::RunFrameStep() {
  RunPhase(kFrameList, [this](Component& c) {
    if (!c.started_) {
      // Set before the call and never cleared here, so OnStart is not repeated if it hides the
      // object; the test below then skips OnFrame.
      c.started_ = true;
      c.RunHandler([&c] { c.OnStart(); });
      if (c.destroyed_ || !c.gameObject().activeInHierarchy()) return;
    }
    c.RunHandler([&c] { c.OnFrame(); });
    if (c.unusedHooks_ & Component::kFrameHook) Sync(c);
  });
}

void Scene::RunSequences() {
  RunPhase(kSequenceList, [](Component& c) { c.ResumeDueSequences(); });
}

void Scene::RunLateFrameStep() {
  RunPhase(kLateList, [this](Component& c) {
    if (!c.started_) return;
    c.RunHandler([&c] { c.OnLateFrame(); });
    if (c.unusedHooks_ & Component::kLateHook) Sync(c);
  });
}

void Scene::RunBeforeDraw() {
  RunPhase(kDrawList, [this](Component& c) {
    if (!c.started_) return;
    c.RunHandler([&c] { c.OnBeforeDraw(); });
    if (c.unusedHooks_ & Component::kDrawHook) Sync(c);
  });
}

void Scene::NoteDestroyed(GameObject& object) { destroyedThisFrame_.push_back(&object); }

void Scene::EndFrame() {
  if (destroyedThisFrame_.empty()) return;
  for (GameObject* object : destroyedThisFrame_) {
    auto slot = std::lower_bound(objects_.begin(), objects_.end(), object->serial_,
                                 [](const Slot& s, uint64_t serial) { return s.serial < serial; });
    if (slot == objects_.end() || slot->object.get() != object) continue;
    slot->object.reset();
    ++releasedSlots_;
  }
  destroyedThisFrame_.clear();
  // Empty slots are squeezed out only once they are more than half: of 10 slots, 5 empty ones stay
  // and 6 trigger it. The order is kept, as the search above needs.
  if (releasedSlots_ * 2 > objects_.size()) {
    std::erase_if(objects_, [](const Slot& s) { return s.object == nullptr; });
    releasedSlots_ = 0;
  }
}

}  // namespace engine
