#pragma once
// A scene: its objects in creation order and the frame phases that call their
// components. A scene is built while it is not yet live (its hooks wait); when it
// becomes the current scene, Activate() creates the components of every shown object.
// What a live scene gains (a car spawned, a part put on) is made inside Build(): its
// components start when the build commits, with every link the builder set.
//
// Nothing here walks every object each frame: the phases walk lists of the components
// that have that hook, drawing, sound and the UI walk lists of their kind, and tags are
// indexed. Every list holds shown, created components only and is kept in creation order.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/game_object.h"
#include "engine/ordered_list.h"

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
  // Unique for the life of the process, unlike the scene's address.
  uint64_t serial() const { return serial_; }
  Engine& engine() const { return *engine_; }
  bool live() const { return live_; }

  GameObject& CreateObject(std::string name, GameObject* parent = nullptr);

  // A build step: runs `build` and returns what it returns. Components added inside it
  // (or on objects first shown inside it) do not start there: when the outermost build
  // step ends, each one still shown gets OnCreated, then OnEnabled, then joins the
  // phases' lists, children before parents and an object's components in the order
  // they were added. So OnCreated sees every link and every part the builder made.
  // Components on objects that are hidden at the commit start when first shown. Outside
  // a build step a component added to a live scene starts at once.
  template <class Fn>
  decltype(auto) Build(Fn&& build) {
    BuildScope scope(*this);
    return std::forward<Fn>(build)();
  }
  bool building() const { return buildDepth_ > 0; }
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

  // Walks every object: for set-up and tests, not for every frame (see ActiveOfKind).
  template <class T>
  std::vector<T*> FindComponents(bool includeInactive = false) const {
    std::vector<T*> out;
    for (auto& [serial, object] : objects_) {
      if (!object || object->destroyed() || (!includeInactive && !object->activeInHierarchy())) continue;
      for (auto& c : object->components())
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
  }

  // The scene's physics world, made on first use.
  PhysicsWorld& physics();
  PhysicsWorld* physicsIfMade() const { return physics_.get(); }

  // Shown components of a listed kind (T::kKind: cameras, lights, audio sources,
  // canvases), in creation order. Renderers are listed apart, moving and static.
  template <class T>
  void ActiveOfKind(std::vector<T*>& out) const {
    out.clear();
    lists_[ListOf(T::kKind)].ForEach([&](Component& c) { out.push_back(static_cast<T*>(&c)); });
  }
  template <class T>
  std::vector<T*> ActiveOfKind() const {
    std::vector<T*> out;
    ActiveOfKind(out);
    return out;
  }
  // Shown renderers on objects that are not static / that are static, in creation order.
  template <class Fn>
  void ForEachMovingRenderer(Fn&& fn) const {
    lists_[kMovingRenderers].ForEach(fn);
  }
  template <class Fn>
  void ForEachStaticRenderer(Fn&& fn) const {
    lists_[kStaticRenderers].ForEach(fn);
  }
  std::size_t staticRendererCount() const { return lists_[kStaticRenderers].size(); }
  // Changes whenever something static may look different: a static renderer shown or
  // hidden, its object moved, its material set.
  uint64_t staticVersion() const { return staticVersion_; }
  void MarkStaticChanged() { ++staticVersion_; }

  // How many components each phase walks.
  struct PhaseSizes {
    std::size_t frame, late, physics, sequences;
    friend bool operator==(const PhaseSizes&, const PhaseSizes&) = default;
  };
  PhaseSizes phaseSizes() const {
    return {lists_[kFrameList].size(), lists_[kLateList].size(), lists_[kPhysicsList].size(),
            lists_[kSequenceList].size()};
  }
  std::size_t drawPhaseSize() const { return lists_[kDrawList].size(); }

  // Brings the lists in line with the component's state (shown, created, its hooks).
  void Sync(Component& component);

  // --- driven by the engine --------------------------------------------------
  void Activate();
  void RunPhysicsStep();
  void RunFrameStep();
  void RunSequences();
  void RunLateFrameStep();
  void RunBeforeDraw();
  // Releases objects destroyed during the frame.
  void EndFrame();

 private:
  friend class GameObject;
  enum List : uint8_t {
    kFrameList,
    kLateList,
    kPhysicsList,
    kSequenceList,
    kDrawList,
    kMovingRenderers,
    kStaticRenderers,
    kCameras,
    kLights,
    kAudioSources,
    kCanvases,
    kListCount,
  };
  static_assert(kListCount <= 16);
  static List ListOf(ComponentKind kind);
  struct BuildScope {
    explicit BuildScope(Scene& scene) : scene(scene) { ++scene.buildDepth_; }
    ~BuildScope() {
      if (--scene.buildDepth_ == 0) scene.CommitBuild();
    }
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
    Scene& scene;
  };
  void DeferStart(Component& component) { deferred_.push_back(&component); }
  void CommitBuild();
  // Walks one phase's list; objects created during the walk join next frame.
  template <class Fn>
  void RunPhase(List list, Fn&& fn);
  // The tag index follows the object's tag and whether it is shown.
  void SyncTag(GameObject& object);
  void UnindexTag(GameObject& object);
  void NoteDestroyed(GameObject& object);

  Engine* engine_;
  uint64_t serial_;
  std::string name_;
  bool live_ = false;
  bool tearingDown_ = false;
  int buildDepth_ = 0;
  std::vector<Component*> deferred_;  // waiting for the build step's commit
  std::unique_ptr<PhysicsWorld> physics_;  // declared before the objects: outlives them
  uint64_t nextSerial_ = 1;
  uint64_t staticVersion_ = 1;
  // Declared before the objects so that they outlive them.
  std::array<OrderedList<Component>, kListCount> lists_;
  std::unordered_map<std::string, OrderedList<GameObject>> tags_;
  // In creation order; a released object leaves an empty slot until the next squeeze.
  struct Slot {
    uint64_t serial;
    std::unique_ptr<GameObject> object;
  };
  std::vector<Slot> objects_;
  std::vector<GameObject*> destroyedThisFrame_;
  std::size_t releasedSlots_ = 0;
};

}  // namespace engine
