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
//   OnBeforeDraw   before a frame's picture is worked out, for what changes only how
//                  things look (wheel meshes posed on their wheels, needles, a body
//                  hidden in the cabin view); headless, only when somebody asks for the
//                  picture
//   OnPhysicsStep  every fixed 0.02 s of game time (none while the time scale is 0)
//   OnTrigger*     a trigger zone and a body started, kept or stopped overlapping
//   OnDestroyed    the object (or its scene) is destroyed; no hook runs after it
//
// Describe lists the values a tester may check (speed, gear, camera mode, ...).
//
// The scene keeps lists of the components that take part in each phase. A hook left at
// its default says so the first time it runs, and the component leaves that phase's list.
#include <cstdint>
#include <vector>

#include "engine/fields.h"
#include "engine/missing_link.h"
#include "engine/sequence.h"

namespace engine {

class Collider;
class Engine;
class GameObject;
class Scene;

// Kinds of component the scene keeps a list of, so that drawing, sound and the UI reach
// them without searching the scene.
enum class ComponentKind : uint8_t { kOther, kRenderer, kCamera, kLight, kAudioSource, kCanvas };

class Component {
 public:
  virtual ~Component();
  Component() = default;
  explicit Component(ComponentKind kind) : kind_(kind) {}
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject& gameObject() const { return *object_; }
  Scene& scene() const;
  Engine& engine() const;
  bool created() const { return created_; }
  ComponentKind kind() const { return kind_; }
  // Creation order: the object's serial, then the component's place on it.
  uint64_t orderKey() const { return orderKey_; }

  // Runs the sequence now up to its first wait; it belongs to this component.
  void StartSequence(Sequence sequence);
  void StopAllSequences();
  bool hasSequences() const { return !sequences_.empty(); }

  // Named values for scripts (`expect field`) and scene dumps; none by default.
  virtual void Describe(Fields&) const {}

  // Runs `handler` as one of this component's handlers: a missing scene link it reaches
  // through ends it there, with a log line (the first time for this component).
  template <class Fn>
  void RunHandler(Fn&& handler) {
    try {
      handler();
    } catch (const MissingLink& missing) {
      EndedByMissingLink(*missing.target);
    }
  }

 protected:
  virtual void OnCreated() {}
  virtual void OnEnabled() {}
  virtual void OnDisabled() {}
  virtual void OnStart() {}
  virtual void OnFrame() { unusedHooks_ |= kFrameHook; }
  virtual void OnLateFrame() { unusedHooks_ |= kLateHook; }
  virtual void OnPhysicsStep() { unusedHooks_ |= kPhysicsHook; }
  virtual void OnBeforeDraw() { unusedHooks_ |= kDrawHook; }
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnDestroyed() {}

 private:
  friend class GameObject;
  friend class Scene;
  friend class TriggerSystem;

  enum Hook : uint8_t { kFrameHook = 1, kLateHook = 2, kPhysicsHook = 4, kDrawHook = 8 };
  struct SequenceSlot {
    Sequence::Handle handle;
    bool cancelled = false;
  };
  void ResumeDueSequences();
  // Resumes one sequence as a handler of this component.
  void Resume(Sequence::Handle handle);
  void EndedByMissingLink(const std::type_info& target);
  // Tells the scene to bring its lists in line with this component's state.
  void SyncLists();
  bool IsRunning(Sequence::Handle handle) const;

  GameObject* object_ = nullptr;
  uint64_t orderKey_ = 0;
  ComponentKind kind_ = ComponentKind::kOther;
  uint8_t unusedHooks_ = 0;  // hooks found to be left at their default
  uint16_t listedIn_ = 0;    // bits of the scene lists that hold this component
  bool created_ = false;
  bool enabled_ = false;  // OnEnabled heard since the last OnDisabled
  bool started_ = false;
  bool reportedMissingLink_ = false;
  bool destroyed_ = false;
  std::vector<SequenceSlot> sequences_;
  // The sequences running right now, outermost first: one may start another.
  std::vector<Sequence::Handle> running_;
};

}  // namespace engine
