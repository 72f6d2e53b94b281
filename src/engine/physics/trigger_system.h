#pragma once
// Trigger events from overlap sets: after each physics step, the world's zone / body
// overlaps are compared with the last step's; new pairs get enter, kept pairs stay, lost
// pairs exit. A body that is hidden or destroyed inside a zone leaves it (the zone hears
// the exit; the hidden side hears nothing).
#include <vector>

#include "engine/physics/physics_world.h"

namespace engine {

class Collider;
class Scene;

class TriggerSystem {
 public:
  void Step(Scene& scene);
  // Before destroyed objects are released at the end of a frame: their pairs end, and
  // the surviving side hears the exit.
  void ReleaseDestroyed();
  void Reset() { overlaps_.clear(); }

 private:
  // Both colliders' memory is valid: pairs with a destroyed side are dropped by
  // ReleaseDestroyed before the memory goes.
  using Pair = PhysicsWorld::TriggerPair;
  enum class Contact { Enter, Stay, Exit };
  static void Notify(Collider& target, Collider& other, Contact contact);
  std::vector<Pair> overlaps_;  // in the world's order
};

}  // namespace engine
