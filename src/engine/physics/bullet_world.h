#pragma once
// Inside the physics world: the Bullet objects behind each component, shared by the
// physics sources of this folder and by nothing else.
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/wheel_collider.h"

namespace engine {

class GameObject;
struct Mesh;

inline btVector3 ToBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Quat FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline bool Same(Quat a, Quat b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }
// The object's world scale along its own axes.
Vec3 LossyScale(const GameObject& object);

// What a Bullet collision object stands for (its user index; the user pointer is the slot).
enum SlotKind : int { kBodyObject = 1, kStaticObject = 2, kZoneObject = 3 };

struct PhysicsWorld::ColliderSlot {
  Collider* collider = nullptr;
  uint64_t order = 0;  // when last shown: a stable order for trigger events
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btTriangleMesh> triangles;
  // A static collider or a zone has an object of its own; a body's solid collider is a
  // child of the body's compound shape.
  std::unique_ptr<btCollisionObject> object;
  BodySlot* body = nullptr;  // the body it belongs to (a zone on a body follows it)
  int child = -1;            // index in the body's compound
  bool pending = true;
  Vec3 zonePosition{};
  Quat zoneRotation{};
};

struct PhysicsWorld::BodySlot {
  Rigidbody* rigidbody = nullptr;
  uint64_t order = 0;
  std::size_t index = 0;  // in the world's list of bodies
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> body;
  std::vector<ColliderSlot*> colliders;  // the compound's children, in order
  std::vector<WheelSlot*> wheels;
  bool shapeDirty = true;
  // The settings the Bullet body has now, to notice the component's changes.
  float mass = -1;
  bool kinematic = false;
  bool useGravity = true;
  float drag = -1, angularDrag = -1;
  Vec3 centerOfMass{};
  int layer = 0;
  btVector3 comOffset{0, 0, 0};  // centre of mass from the object's origin, in its rotated frame
  // The pose the world last gave the object; anything else was set by the game.
  Vec3 placedPosition{};
  Quat placedRotation{};
  float contactImpulse = 0;  // the last step's hardest push from one other solid, N s
};

struct PhysicsWorld::WheelSlot {
  WheelCollider* wheel = nullptr;
  BodySlot* body = nullptr;
  bool pending = true;
  float heldBy = -1;         // the springs' settings last seen (radius + travel + spring + rest)
  Vec3 mountedAt{};           // the wheel object's local position the mount was taken from
  btVector3 mount{0, 0, 0};   // top of the travel, in the body's centre-of-mass frame
  bool grounded = false;
  float travel = 0;           // how far the hub hangs below the mount, m
  float spin = 0;             // rad/s, positive rolling forward
  float spinAngle = 0;        // degrees
  WheelHit hit;
};

struct PhysicsWorld::JointSlot {
  HitchJoint* joint = nullptr;
  std::unique_ptr<btPoint2PointConstraint> constraint;
  // What the constraint was made from, to notice a change.
  BodySlot* own = nullptr;
  BodySlot* other = nullptr;
  btVector3 pivotOwn{0, 0, 0}, pivotOther{0, 0, 0};
};

struct PhysicsWorld::Impl {
  Impl();
  ~Impl();

  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  std::unique_ptr<btOverlapFilterCallback> filter;

  std::array<uint32_t, kLayerCount> layerMasks;
  bool layersChanged = false;
  uint64_t nextOrder = 1;

  std::vector<std::unique_ptr<BodySlot>> bodies;
  std::vector<std::unique_ptr<ColliderSlot>> colliders;  // every shown collider, unordered
  std::vector<ColliderSlot*> zones;
  std::vector<std::unique_ptr<WheelSlot>> wheels;
  std::vector<ColliderSlot*> pendingColliders;
  std::vector<WheelSlot*> pendingWheels;
  std::vector<BodySlot*> dirtyBodies;
  std::vector<TriggerPair> triggerPairs;
  std::vector<std::unique_ptr<JointSlot>> joints;
  // Mesh colliders' shapes made while their scene was being loaded, each for one mesh at
  // one scale: a collider joining the world with that mesh and scale takes it; what is
  // left after the first step is dropped.
  struct ShapeAhead {
    std::shared_ptr<const Mesh> mesh;
    uint32_t version = 0;
    Vec3 scale{};
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleMesh> triangles;
  };
  std::vector<ShapeAhead> shapesAhead;

  bool Collides(int a, int b) const { return (layerMasks[a & 31] >> (b & 31)) & 1u; }
  static Rigidbody* BodyAbove(const GameObject& object);
  bool ShouldPair(const btCollisionObject& a, const btCollisionObject& b) const;
  void ResolvePending();
  // The collider's shape: one made ahead for it, or a new one.
  std::unique_ptr<btCollisionShape> ShapeOf(const Collider& collider, Vec3 scale,
                                            std::unique_ptr<btTriangleMesh>& triangles);
  void Rebuild(BodySlot& body);
  void ApplySettings(BodySlot& body);
  void FollowObject(BodySlot& body);
  void FollowZone(ColliderSlot& zone);
  void DriveWheels(BodySlot& body, float dt);
  void PlaceObject(BodySlot& body);
  void GatherTriggerPairs();
  void NoteContactImpulse(const btPersistentManifold& manifold);
  // The nearest solid hit along the ray, skipping `ignore`.
  bool Cast(const btVector3& from, const btVector3& to, uint32_t layerMask, const btCollisionObject* ignore,
            RaycastHit& hit, btScalar& fraction);
  void Unlink(ColliderSlot& slot);
  void DetachAll(BodySlot& body);
  // Makes, remakes or drops each joint's constraint to match its bodies now.
  void ConnectJoints();
  void Disconnect(JointSlot& joint);
};

}  // namespace engine
