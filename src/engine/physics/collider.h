#pragma once
// A box around its object (centre and size in the object's local space). A trigger
// zone reports bodies that enter, stay in and leave it; a body is a collider whose
// object (or an ancestor) carries a Rigidbody.
#include "engine/component.h"
#include "engine/math.h"

namespace engine {

class Collider : public Component {
 public:
  Vec3 center{};
  Vec3 size{1, 1, 1};
  bool isTrigger = false;

  // World-space bounds of the rotated, scaled box.
  void WorldBounds(Vec3& min, Vec3& max) const;
};

class Rigidbody : public Component {
 public:
  float mass = 1;
  Vec3 velocity{};
  bool kinematic = false;
};

}  // namespace engine
