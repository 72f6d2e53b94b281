#pragma once
// A behaviour attached to a scene object. The scene calls the hooks below at fixed
// moments; each has an empty default so a component overrides only what it needs.
//
//   OnCreated      the first time the object is active in the hierarchy
//   OnEnabled      each time the object becomes active in the hierarchy (after OnCreated)
//   OnDisabled     each time it becomes inactive, and before destruction
//   OnStart        once, before the component's first frame step
//   OnFrame        every frame while active, whatever the time scale
//   OnLateFrame    after every frame step of that frame
//   OnPhysicsStep  every fixed 0.02 s of game time (none while the time scale is 0)
//   OnTrigger*     a trigger zone and a body started, kept or stopped overlapping
//   OnDestroyed    the object (or its scene) is destroyed; no hook runs after it
//
// Describe lists the values a tester may check (speed, gear, camera mode, ...).
#include <vector>

#include "engine/fields.h"
#include "engine/sequence.h"

namespace engine {

class Collider;
class Engine;
class GameObject;
class Scene;

class Component {
 public:
  virtual ~Component();
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject& gameObject() const { return *object_; }
  Scene& scene() const;
  Engine& engine() const;
  bool created() const { return created_; }

  // Runs the sequence now up to its first wait; it belongs to this component.
  void StartSequence(Sequence sequence);
  void StopAllSequences();
  bool hasSequences() const { return !sequences_.empty(); }

  // Named values for scripts (`expect field`) and scene dumps; none by default.
  virtual void Describe(Fields&) const {}

 protected:
  virtual void OnCreated() {}
  virtual void OnEnabled() {}
  virtual void OnDisabled() {}
  virtual void OnStart() {}
  virtual void OnFrame() {}
  virtual void OnLateFrame() {}
  virtual void OnPhysicsStep() {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnDestroyed() {}

 private:
  friend class GameObject;
  friend class Scene;
  friend class TriggerSystem;

  struct SequenceSlot {
    Sequence::Handle handle;
    bool cancelled = false;
  };
  void ResumeDueSequences();
  bool IsRunning(Sequence::Handle handle) const;

  GameObject* object_ = nullptr;
  bool created_ = false;
  bool started_ = false;
  bool destroyed_ = false;
  std::vector<SequenceSlot> sequences_;
  // The sequences running right now, outermost first: one may start another.
  std::vector<Sequence::Handle> running_;
};

}  // namespace engine
