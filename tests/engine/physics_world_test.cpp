// Rigid bodies on Bullet: falling and resting, the game's hand on a body (moving,
// teleporting), forces, sleep, handles, ray casts with layers, and the same run twice.
//
//   Floor   static box 40 x 1 x 40, its top at y = 0
#include "engine/physics/physics_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh.h"
#include "engine_fixture.h"

namespace engine {
namespace {
using fixture::EngineFixture;
using fixture::kPhysicsFrame;

// Frames of kPhysicsFrame run one step each, so this many make a second at a step of 0.02 s.
// Several expectations below write 0.02 out; a change to Time::kFixedStep means changing this
// count and those numbers together.
constexpr int kStepsPerSecond = 50;

// Both kinds of floor have their top at y = 0: the box is 1 m thick with its centre at -0.5, the
// mesh is a flat square of two triangles at height 0, wound so that both normals point up.
GameObject& AddFloor(Scene& s, bool asMesh = false) {
  auto& floor = s.CreateObject("Floor");
  if (!asMesh) {
    auto& box = floor.AddComponent<BoxCollider>();
    box.size = {40, 1, 40};
    box.center = {0, -0.5f, 0};
    return floor;
  }
  auto& mesh = floor.AddComponent<MeshCollider>();
  mesh.vertices = {{-20, 0, -20}, {20, 0, -20}, {20, 0, 20}, {-20, 0, 20}};
  mesh.indices = {0, 2, 1, 0, 3, 2};
  return floor;
}

// The Rigidbody is added before shape is called, so a shape function may look it up and change it,
// as the capsule case does. The mass of 10 kg is counted on by the impulse test, which works out
// momentum from it.
GameObject& AddBody(Scene& s, const std::string& name, Vec3 at, std::function<void(GameObject&)> shape) {
  auto& o = s.CreateObject(name);
  o.SetPosition(at);
  o.AddComponent<Rigidbody>().mass = 10;
  shape(o);
  return o;
}

struct RestCase {
  const char* name;
  bool meshFloor;
  std::function<void(GameObject&)> shape;
  float restingY;  // the object's height once it lies still
};

TEST(Bodies, FallOntoTheFloorAndComeToRest) {
  const RestCase cases[] = {
      {"box", false, [](GameObject& o) { o.AddComponent<BoxCollider>(); }, 0.5f},
      {"box on a triangle mesh", true, [](GameObject& o) { o.AddComponent<BoxCollider>(); }, 0.5f},
      {"sphere", false, [](GameObject& o) { o.AddComponent<SphereCollider>().radius = 0.4f; }, 0.4f},
      {"upright capsule", false,
       [](GameObject& o) {
         auto& c = o.AddComponent<CapsuleCollider>();
         c.radius = 0.3f;
         c.height = 2;
         o.SetLocalEulerAngles({0, 0, 0});
         // Drag on the spin bleeds off the rolling that follows the capsule's fall onto its side,
         // so that it can meet the speed limit checked at the end.
         o.GetComponent<Rigidbody>()->angularDrag = 5;
       },
       -1},  // falls over: only its rest on the floor is checked
      {"convex hull (a wedge)", false,
       [](GameObject& o) {
         o.AddComponent<ConvexHullCollider>().points = {{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}, {-1, 1, -1},
                                                         {1, 1, -1}};
       },
       0.0f},
      {"box with its collider off centre, on a scaled object", false,
       [](GameObject& o) {
         // The scale applies to the collider's size and centre alike: the 1 m box becomes 2 m and
         // its centre sits 0.25 * 2 = 0.5 above the origin. Its bottom is then 0.5 below the
         // origin, which comes to rest at 0.5.
         o.SetLocalScale({2, 2, 2});
         o.AddComponent<BoxCollider>().center = {0, 0.25f, 0};
       },
       0.5f},
  };
  for (const RestCase& c : cases) {
    SCOPED_TRACE(c.name);
    EngineFixture f;
    f.Start([&](Scene& s) {
      AddFloor(s, c.meshFloor);
      AddBody(s, "Crate", {0, 4, 0}, c.shape);
    });
    // Four seconds: the drop of about 3.5 m takes some 0.85 s, and the rest is left for bouncing,
    // tipping over and settling.
    f.Frames(4 * kStepsPerSecond, kPhysicsFrame);
    GameObject& crate = f.Object("Crate");
    auto* body = crate.GetComponent<Rigidbody>();
    if (c.restingY >= 0) {
      EXPECT_NEAR(crate.position().y, c.restingY, 0.03f);
    }
    EXPECT_GT(crate.position().y, -0.05f) << "it stays above the floor";
    EXPECT_LT(body->speed(), 0.05f);
    Vec3 bmin, bmax;
    // The collider's bounds are checked as well as the object's height, since the origin can lie
    // anywhere in the shape. This is the check that holds for the capsule too, whichever way it
    // ends up lying.
    crate.GetComponentInChildren<Collider>()->WorldBounds(bmin, bmax);
    EXPECT_NEAR(bmin.y, 0, 0.05f) << "it lies on the floor";
  }
}

TEST(Bodies, KnowTheHardestPushTheyMetInTheLastStep) {
  // Crates of 10 kg dropped from two heights: the landing's push is about the momentum
  // they land with (m v), the harder drop's the harder; lying still, only their weight
  // over a step (m g dt, about 2 N s); in the air, nothing.
  struct Drop {
    float height;
    float landingImpulse = 0;
    float restingImpulse = 0;
  } drops[] = {{1.5f}, {6}};
  for (Drop& drop : drops) {
    EngineFixture f;
    f.Start([&](Scene& s) {
      AddFloor(s);
      // The extra 0.5 is half the crate's height, so its underside starts exactly drop.height
      // above the floor and the landing speed is sqrt(2 g h).
      AddBody(s, "Crate", {0, drop.height + 0.5f, 0}, [](GameObject& o) { o.AddComponent<BoxCollider>(); });
    });
    auto& body = *f.Object("Crate").GetComponent<Rigidbody>();
    // Five steps fall only about 0.06 m, so even the lower drop is still well clear of the floor.
    f.Frames(5, kPhysicsFrame);
    EXPECT_EQ(body.contactImpulse(), 0) << "falling";
    for (int step = 0; step < 3 * kStepsPerSecond; ++step) {
      f.Frames(1, kPhysicsFrame);
      // contactImpulse tells of the last step alone, so the landing would be lost a step later;
      // the running maximum keeps it. For 1.5 m the landing speed is 5.4 m/s, the momentum 54 N s,
      // and the accepted range about 43 to 71.
      drop.landingImpulse = std::max(drop.landingImpulse, body.contactImpulse());
    }
    drop.restingImpulse = body.contactImpulse();
    const float landingSpeed = std::sqrt(2 * 9.81f * drop.height);
    EXPECT_GT(drop.landingImpulse, 10 * landingSpeed * 0.8f) << drop.height;
    EXPECT_LT(drop.landingImpulse, 10 * landingSpeed * 1.3f) << drop.height;
    EXPECT_LT(drop.restingImpulse, 10 * 9.81f * 0.02f * 1.5f) << drop.height;
  }
}

TEST(Bodies, ColliderKindsAndPlacesMakeTheBodysShape) {
  // A body whose two colliders sit on children: the lower one touches the floor.
  EngineFixture f;
  f.Start([](Scene& s) {
    AddFloor(s);
    auto& cart = s.CreateObject("Cart");
    cart.SetPosition({0, 3, 0});
    auto& body = cart.AddComponent<Rigidbody>();
    body.mass = 50;
    // The centre of mass is put 0.5 below the origin, which is 0.6 above the floor once the cart
    // stands on its keel, only 0.4 m wide.
    body.centerOfMass = {0, -0.5f, 0};
    auto& deck = s.CreateObject("Deck", &cart);
    deck.AddComponent<BoxCollider>().size = {2, 0.2f, 2};
    auto& keel = s.CreateObject("Keel", &cart);
    keel.SetLocalPosition({0, -0.6f, 0});
    keel.AddComponent<BoxCollider>().size = {0.4f, 1, 0.4f};
  });
  f.Frames(3 * kStepsPerSecond, kPhysicsFrame);
  GameObject& cart = f.Object("Cart");
  EXPECT_NEAR(cart.position().y, 1.1f, 0.03f) << "resting on the keel's bottom (0.6 + 0.5 below the origin)";
  // A collider on a child reports the body found on its parent, while the floor, with no body on
  // it or above it, reports null.
  EXPECT_EQ(f.Object("Keel").GetComponent<Collider>()->attachedRigidbody(), cart.GetComponent<Rigidbody>());
  EXPECT_EQ(f.Object("Floor").GetComponent<Collider>()->attachedRigidbody(), nullptr);
}

TEST(Bodies, TheGamesHandMovesAndTeleportsBodies) {
  EngineFixture f;
  f.Start([](Scene& s) {
    AddFloor(s);
    AddBody(s, "Crate", {0, 10, 0}, [](GameObject& o) { o.AddComponent<BoxCollider>(); });
  });
  GameObject& crate = f.Object("Crate");
  auto& body = *crate.GetComponent<Rigidbody>();
  f.Frames(25, kPhysicsFrame);
  float falling = body.velocity().y;
  EXPECT_NEAR(falling, -9.81f * 0.5f, 0.2f) << "half a second of free fall";

  // Moving the object carries the body along and keeps its motion.
  crate.SetPosition({5, 10, 0});
  f.Frames(1, kPhysicsFrame);
  EXPECT_NEAR(crate.position().x, 5, 1e-4f);
  EXPECT_LT(body.velocity().y, falling);

  // Teleporting stops it dead where it is put, turned as asked.
  body.SetAngularVelocity({1, 2, 3});
  body.Teleport({-3, 6, 2}, Quat::Euler({0, 90, 0}));
  EXPECT_EQ(body.velocity(), Vec3{});
  EXPECT_EQ(body.angularVelocity(), Vec3{});
  EXPECT_NEAR(crate.position().x, -3, 1e-5f);
  f.Frames(1, kPhysicsFrame);
  EXPECT_NEAR(crate.position().x, -3, 1e-4f);
  EXPECT_NEAR(crate.position().z, 2, 1e-4f);
  // A step changes the speed first and then moves the body with the new speed: 9.81 * 0.02 * 0.02
  // = 0.0039 m. The formula g t^2 / 2 would give half of that, which the tolerance of 0.001 tells
  // apart.
  EXPECT_NEAR(crate.position().y, 6 - 9.81f * 0.02f * 0.02f, 1e-3f) << "one step of fall from rest";
  EXPECT_NEAR(crate.rotation().EulerAngles().y, 90, 0.01f);
}

TEST(Bodies, ForcesImpulsesAndSleep) {
  EngineFixture f;
  f.Start([](Scene& s) {
    auto& o = s.CreateObject("Probe");
    auto& body = o.AddComponent<Rigidbody>();
    body.mass = 4;
    body.useGravity = false;
    body.angularDrag = 0;
    o.AddComponent<SphereCollider>();
    auto& k = s.CreateObject("Kinematic");
    k.SetPosition({10, 0, 0});
    k.AddComponent<Rigidbody>().kinematic = true;
    k.AddComponent<BoxCollider>();
  });
  auto& probe = *f.Object("Probe").GetComponent<Rigidbody>();
  // A force lasts for one step and has to be added again before each. 8 N on 4 kg adds 2 * 0.02 =
  // 0.04 m/s a step, 2 m/s after 50. As each step moves with its new speed, the distance is 0.04 *
  // 0.02 * (1 + 2 + ... + 50) = 1.02 m, not 1.
  for (int i = 0; i < kStepsPerSecond; ++i) {
    probe.AddForce({8, 0, 0});
    f.Frames(1, kPhysicsFrame);
  }
  EXPECT_NEAR(probe.velocity().x, 2, 1e-3f) << "8 N on 4 kg for a second";
  EXPECT_NEAR(f.Object("Probe").position().x, 1.02f, 0.02f);

  probe.AddImpulse({0, 0, -4});
  EXPECT_NEAR(probe.velocity().z, -1, 1e-4f) << "an impulse acts at once";
  probe.SetVelocity({});
  // The arm is +x and the push +z, so the torque, arm cross force, points along -y. The velocity
  // is cleared beforehand, which leaves no motion along x from the earlier pushes.
  probe.AddForceAtPosition({0, 0, 1}, probe.worldCenterOfMass() + Vec3{1, 0, 0});
  f.Frames(1, kPhysicsFrame);
  EXPECT_LT(probe.angularVelocity().y, 0) << "a push off centre turns it";
  Vec3 w = probe.angularVelocity();
  Vec3 at = probe.worldCenterOfMass() + Vec3{0, 0, 1};
  // A point on the body moves with v + w x r. With the arm along z and the spin about y, the x
  // part comes from the spin, so comparing x tests the turning and not just the body's own
  // velocity.
  Vec3 expected = probe.velocity() + Cross(w, Vec3{0, 0, 1});
  EXPECT_NEAR(probe.PointVelocity(at).x, expected.x, 1e-5f);

  probe.Sleep();
  EXPECT_TRUE(probe.IsSleeping());
  f.Frames(5, kPhysicsFrame);
  EXPECT_TRUE(probe.IsSleeping());
  EXPECT_EQ(probe.velocity(), Vec3{});
  probe.WakeUp();
  EXPECT_FALSE(probe.IsSleeping());
  probe.AddForce({4, 0, 0});
  f.Frames(1, kPhysicsFrame);
  EXPECT_GT(probe.velocity().x, 0);

  auto& kinematic = *f.Object("Kinematic").GetComponent<Rigidbody>();
  kinematic.AddForce({1000, 0, 0});
  f.Frames(5, kPhysicsFrame);
  EXPECT_EQ(f.Object("Kinematic").position(), (Vec3{10, 0, 0})) << "forces do not move a kinematic body";
  EXPECT_FALSE(kinematic.IsSleeping());

  Fields fields;
  probe.Describe(fields);
  ASSERT_NE(fields.Find("bodySpeed"), nullptr);
  // The field must hold a double, for std::get throws on any other type. The null check above
  // stops the test before a missing field is dereferenced.
  EXPECT_NEAR(std::get<double>(fields.Find("bodySpeed")->value), probe.speed(), 1e-6);
  ASSERT_NE(fields.Find("sleeping"), nullptr);
}

TEST(Bodies, HandlesReadAsMissingOnceTheBodyIsDestroyed) {
  EngineFixture f;
  f.Start([](Scene& s) {
    AddBody(s, "Crate", {0, 1, 0}, [](GameObject& o) { o.AddComponent<BoxCollider>(); });
    AddBody(s, "Barrel", {3, 1, 0}, [](GameObject& o) { o.AddComponent<SphereCollider>(); });
  });
  BodyHandle crate = f.Object("Crate").GetComponent<Rigidbody>()->handle();
  BodyHandle barrel = f.Object("Barrel").GetComponent<Rigidbody>()->handle();
  EXPECT_TRUE(crate);
  EXPECT_EQ(crate.get(), f.Object("Crate").GetComponent<Rigidbody>());
  EXPECT_FALSE(crate == barrel);
  EXPECT_EQ(f.scene().physics().bodyCount(), 2);

  f.Object("Crate").SetActive(false);
  EXPECT_TRUE(crate) << "a hidden body still exists";
  EXPECT_EQ(f.scene().physics().bodyCount(), 1) << "but is out of the world";
  // Looking the crate up by name still works while it is hidden, but the handle is what must be
  // used from here on. It has to read as missing both right after Destroy and three frames later,
  // when a plain pointer could no longer be relied on.
  f.scene().Destroy(f.Object("Crate"));
  EXPECT_FALSE(crate) << "at once, before the memory goes";
  f.Frames(3, kPhysicsFrame);
  EXPECT_FALSE(crate);
  EXPECT_EQ(crate.get(), nullptr);
  EXPECT_TRUE(barrel);
  EXPECT_FALSE(BodyHandle());
  EXPECT_EQ(f.scene().physics().bodyCount(), 1);
}

struct RayCase {
  const char* name;
  Vec3 origin, dir;
  float maxDistance;
  uint32_t mask;
  const char* expectHit;  // object name, or "" for a miss
  float distance;
};

// "Ramp": a mesh collider, a plane rising along +z from (20, 0, 0), 4 m up over 4 m.
GameObject& AddRamp(Scene& s) {
  auto& ramp = s.CreateObject("Ramp");
  ramp.SetPosition({20, 0, 0});
  auto mesh = std::make_shared<Mesh>();
  // The height above the object equals z all along the slope, a 45 degree plane: at z = 2 it is 2
  // m up, so a ray down from y = 10 travels 8 m. The normals point up and towards -z.
  mesh->positions = {{-2, 0, 0}, {2, 0, 0}, {2, 4, 4}, {-2, 4, 4}};
  mesh->indices = {0, 2, 1, 0, 3, 2};
  ramp.AddComponent<MeshCollider>().mesh = mesh;
  return ramp;
}

TEST(Raycasts, HitTheNearestSolidColliderOnTheLayersAsked) {
  //   Floor   layer 0, top at y = 0
  //   Crate   body, layer 2, box 1 m at (0, 0.5, 0)
  //   Wall    static, layer 5, 1 m thick, its near face at x = 9.5
  //   Zone    a trigger at (0, 3, 0): rays pass through zones
  //   Ramp    triangle mesh, layer 0: a plane rising along +z from (20, 0, 0)
  EngineFixture f;
  f.Start([](Scene& s) {
    AddFloor(s);
    auto& crate = AddBody(s, "Crate", {0, 0.5f, 0}, [](GameObject& o) { o.AddComponent<BoxCollider>(); });
    crate.GetComponent<Rigidbody>()->layer = 2;
    // Being kinematic keeps the crate exactly where it was put, so that its top is at y = 1 and
    // the expected 9 m holds to a millimetre.
    crate.GetComponent<Rigidbody>()->kinematic = true;
    auto& wall = s.CreateObject("Wall");
    wall.SetPosition({10, 2, 0});
    auto& w = wall.AddComponent<BoxCollider>();
    w.size = {1, 4, 4};
    w.layer = 5;
    auto& zone = s.CreateObject("Zone");
    zone.SetPosition({0, 3, 0});
    auto& z = zone.AddComponent<BoxCollider>();
    z.isTrigger = true;
    z.size = {2, 2, 2};
    AddRamp(s);
  });
  const uint32_t all = ~0u;
  // Bit n of the mask stands for layer n. The direction need not have length 1: {0, -5, 0} still
  // expects a distance of 10, so distances and the maximum are in metres along the ray. From y =
  // 10 the crate's top is 9 m off, just out of reach of 8.5. A zero direction is a miss, not an
  // error.
  const RayCase cases[] = {
      {"straight down onto the crate, through the zone", {0, 10, 0}, {0, -1, 0}, 50, all, "Crate", 9},
      {"the crate's layer left out: the floor below it", {0, 10, 0}, {0, -5, 0}, 50, all & ~(1u << 2), "Floor", 10},
      {"too short to reach", {0, 10, 0}, {0, -1, 0}, 8.5f, all, "", 0},
      {"sideways into the wall", {0, 2, 0}, {1, 0, 0}, 50, all, "Wall", 9.5f},
      {"the wall's layer left out", {0, 2, 0}, {1, 0, 0}, 15, all & ~(1u << 5), "", 0},
      {"only the wall's layer", {10, 10, 0}, {0, -1, 0}, 50, 1u << 5, "Wall", 6},
      {"onto the ramp's slope", {20, 10, 2}, {0, -1, 0}, 50, all, "Ramp", 8},
      {"into the sky", {0, 10, 0}, {0, 1, 0}, 50, all, "", 0},
      {"no direction", {0, 10, 0}, {0, 0, 0}, 50, all, "", 0},
  };
  f.Frames(1, kPhysicsFrame);
  for (const RayCase& c : cases) {
    SCOPED_TRACE(c.name);
    RaycastHit hit;
    bool found = f.scene().physics().Raycast(c.origin, c.dir, c.maxDistance, hit, c.mask);
    ASSERT_EQ(found, std::strlen(c.expectHit) > 0);
    if (!found) continue;
    ASSERT_NE(hit.collider, nullptr);
    EXPECT_EQ(hit.collider->gameObject().name(), c.expectHit);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    Vec3 along = c.origin + Normalized(c.dir) * hit.distance;
    EXPECT_NEAR((hit.point - along).Length(), 0, 1e-3f);
    // The rays meet the level and upright faces square on, so the normal lies straight against the
    // ray and the product is 1. On the 45 degree ramp it is cos 45 = 0.7071.
    EXPECT_NEAR(Dot(hit.normal, Normalized(c.dir) * -1.0f), std::string(c.expectHit) == "Ramp" ? 0.7071f : 1.0f, 1e-3f);
    EXPECT_EQ(hit.rigidbody != nullptr, std::string(c.expectHit) == "Crate");
  }
}

// A scene being loaded has its mesh colliders' shapes made ahead; the one a collider joins
// the world with is the mesh as it stands then, at its object's scale then.
TEST(Raycasts, MeetAMeshColliderMadeAheadAsItStandsWhenItJoins) {
  //   Ramp   hidden while loading: a plane rising along +z from (20, 0, 0), 4 m up over 4 m
  struct Case {
    const char* name;
    std::function<void(GameObject& ramp, MeshCollider& collider)> change;
    float distance;  // down from (20, 10, 2)
  };
  // Every change expects a distance other than 8, so a shape kept from before the change shows at
  // once: doubled height puts the slope at 4 m (10 - 4 = 6), and the flattened meshes lie at 1 and
  // 3 m.
  const Case cases[] = {
      {"as it was made ahead", [](GameObject&, MeshCollider&) {}, 8},
      {"scaled twice as tall since", [](GameObject& ramp, MeshCollider&) { ramp.SetLocalScale({1, 2, 1}); }, 6},
      {"its mesh changed since",
       [](GameObject&, MeshCollider& m) {
         // The mesh is edited in place and the collider's pointer stays the same, so raising
         // version is what marks the change. Casting const away is allowed because AddRamp created
         // the Mesh as a non-const object.
         auto& mesh = const_cast<Mesh&>(*m.mesh);
         for (Vec3& p : mesh.positions) p.y = 1;
         ++mesh.version;
       },
       9},
      {"given another mesh since",
       [](GameObject&, MeshCollider& m) {
         // The opposite of the case above: the old mesh is left alone and no version is raised, so
         // the new pointer is the sign that the shape made ahead no longer fits.
         auto flat = std::make_shared<Mesh>(*m.mesh);
         for (Vec3& p : flat->positions) p.y = 3;
         m.mesh = flat;
       },
       7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EngineFixture f;
    f.Start([](Scene& s) {
      AddRamp(s).SetActive(false);
    });
    GameObject& ramp = f.Object("Ramp");
    auto& collider = *ramp.GetComponent<MeshCollider>();
    // The order matters: the ramp is hidden when its shape is made, then changed, and only then
    // activated to join the world. Activating it before the change would test an update to a
    // collider already in the world instead.
    f.scene().physics().MakeShapeAhead(collider);
    c.change(ramp, collider);
    ramp.SetActive(true);
    f.Frames(1, kPhysicsFrame);
    RaycastHit hit;
    ASSERT_TRUE(f.scene().physics().Raycast({20, 10, 2}, {0, -1, 0}, 50, hit));
    EXPECT_EQ(hit.collider, &collider);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
  }
}

TEST(Layers, LayersThatDoNotCollidePassThroughEachOther) {
  EngineFixture f;
  f.Start([](Scene& s) {
    AddFloor(s);
    auto& ghost = AddBody(s, "Ghost", {0, 3, 0}, [](GameObject& o) { o.AddComponent<BoxCollider>(); });
    ghost.GetComponent<Rigidbody>()->layer = 7;
    AddBody(s, "Crate", {3, 3, 0}, [](GameObject& o) { o.AddComponent<BoxCollider>(); });
  });
  PhysicsWorld& world = f.scene().physics();
  EXPECT_TRUE(world.LayersCollide(7, 0));
  // Set after the scene has started but before the first step, while the ghost is still 3 m up.
  // The crate stays on layer 0 and shows that the floor still holds the others.
  world.SetLayerCollision(7, 0, false);
  EXPECT_FALSE(world.LayersCollide(0, 7)) << "both ways";
  EXPECT_EQ(world.LayerMask(7) & 1u, 0u);
  f.Frames(2 * kStepsPerSecond, kPhysicsFrame);
  EXPECT_LT(f.Object("Ghost").position().y, -5) << "it fell through the floor";
  EXPECT_NEAR(f.Object("Crate").position().y, 0.5f, 0.03f);

  // Let it collide again, lifted above the floor: it lands.
  world.SetLayerCollision(7, 0, true);
  // Teleport also clears the fall speed, by now near 9.81 * 2 = 19.6 m/s, so the ghost drops
  // afresh from 2 m.
  f.Object("Ghost").GetComponent<Rigidbody>()->Teleport({0, 2, 0}, {});
  f.Frames(2 * kStepsPerSecond, kPhysicsFrame);
  EXPECT_NEAR(f.Object("Ghost").position().y, 0.5f, 0.03f);
}

// A heap of crates tumbling onto one another, pushed about at random.
uint64_t RunHeap(uint64_t seed) {
  // Each run builds its own engine, scene and random stream from the seed, so nothing carries over
  // from the run before.
  EngineFixture f(seed);
  f.Start([](Scene& s) {
    AddFloor(s);
    for (int i = 0; i < 30; ++i) {
      // Neighbouring boxes start slightly inside each other: they are 0.7 m apart sideways and 0.9
      // m apart in height but 1 m wide, so there are contacts to resolve from the start.
      AddBody(s, "Crate" + std::to_string(i), {static_cast<float>(i % 3) * 0.7f, 1.0f + i * 0.9f, (i % 2) * 0.4f},
              [i](GameObject& o) {
                if (i % 3 == 0) o.AddComponent<SphereCollider>();
                else o.AddComponent<BoxCollider>();
              });
    }
  });
  std::vector<Rigidbody*> bodies = f.scene().FindComponents<Rigidbody>();
  for (int frame = 0; frame < 200; ++frame) {
    // There are 30 bodies, so this relies on Range leaving out its upper bound. The order of
    // FindComponents matters too, as it decides which crate a random index pushes.
    Rigidbody& pushed = *bodies[static_cast<std::size_t>(f.engine.random().Range(0, 30))];
    // Inside braces the values are worked out from left to right, so x takes its random number
    // before z. As arguments of an ordinary function call the two could be drawn in either order,
    // and the poses would depend on the compiler.
    pushed.AddForce({f.engine.random().Range(-200.0f, 200.0f), 0, f.engine.random().Range(-200.0f, 200.0f)});
    // These frames are shorter than a physics step, so about 5 steps run in 6 frames and the way
    // leftover time is carried over is repeated as well.
    f.Frames(1, 1.0 / 60);
  }
  uint64_t hash = 1469598103934665603ull;
  for (Rigidbody* body : bodies) {
    Vec3 p = body->gameObject().position();
    Quat q = body->gameObject().rotation();
    float values[] = {p.x, p.y, p.z, q.x, q.y, q.z, q.w};
    const auto* bytes = reinterpret_cast<const unsigned char*>(values);
    // Each byte is xored in and the sum multiplied on, so the result depends on every bit and on
    // the order of the bodies. Two runs must agree exactly, with no tolerance.
    for (std::size_t i = 0; i < sizeof values; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
  }
  return hash;
}

TEST(Determinism, TheSameSeedAndPushesGiveTheSamePoses) {
  uint64_t first = RunHeap(11);
  EXPECT_EQ(RunHeap(11), first);
  EXPECT_NE(RunHeap(12), first) << "the hash sees what the pushes change";
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Notes "Enter", "Stay" and "Exit" as this zone hears them, one letter per event.
struct ZoneEar : Component {
  std::string heard;
  void OnTriggerEnter(Collider&) override { heard += "E"; }
  void OnTriggerStay(Collider&) override { heard += "s"; }
  void OnTriggerExit(Collider&) override { heard += "X"; }
};

GameObject& AddZone(Scene& s, const std::string& name, Vec3 at, Vec3 size) {
  auto& zone = s.CreateObject(name);
  zone.SetPosition(at);
  auto& box = zone.AddComponent<BoxCollider>();
  box.isTrigger = true;
  box.size = size;
  zone.AddComponent<ZoneEar>();
  return zone;
}

// Folds each run of equal letters into one, "EsssX" to "EsX", because the number of stays depends
// on how long a body takes to pass. Repeated E or X letters are folded too, so a test that counts
// events must use the raw string.
std::string Squeezed(const std::string& heard) {
  std::string out;
  for (char c : heard)
    if (out.empty() || out.back() != c) out += c;
  return out;
}

TEST(Zones, FallingMovingAndParkedBodiesMeetZones) {
  EngineFixture f;
  f.Start([](Scene& s) {
    AddFloor(s);
    AddZone(s, "Gate", {0, 5, 0}, {4, 1, 4});         // the crate falls through it
    AddZone(s, "Pad", {0, 0.5f, 0}, {4, 1, 4});       // and comes to rest in this one
    AddZone(s, "Far", {30, 0.5f, 0}, {2, 1, 2});      // moved onto the crate later
    AddBody(s, "Crate", {0, 9, 0}, [](GameObject& o) { o.AddComponent<BoxCollider>(); });
  });
  // Returns a copy of the string, so a value taken earlier does not grow with later steps.
  auto heard = [&](const char* zone) { return f.Object(zone).GetComponent<ZoneEar>()->heard; };
  f.Frames(5 * kStepsPerSecond, kPhysicsFrame);
  EXPECT_EQ(Squeezed(heard("Gate")), "EsX") << "entered, stayed while falling through, left";
  EXPECT_EQ(Squeezed(heard("Pad")), "Es") << "entered and stays at rest";
  EXPECT_EQ(heard("Far"), "");
  // The crate has to be asleep before the next check, which is about a body that no longer moves:
  // the pad must still hear one stay for each of the three steps.
  ASSERT_TRUE(f.Object("Crate").GetComponent<Rigidbody>()->IsSleeping());
  std::size_t stays = heard("Pad").size();
  f.Frames(3, kPhysicsFrame);
  EXPECT_EQ(heard("Pad").size(), stays + 3) << "a parked body still stays";

  // A zone put over the parked crate sees it; moved away again, it sees it leave.
  f.Object("Far").SetPosition({0, 0.5f, 0});
  f.Frames(2, kPhysicsFrame);
  // The raw string is compared here: the first step brings the enter and the second a stay, so
  // entering does not also count as staying. After the move away, the first step brings the exit
  // and the second nothing.
  EXPECT_EQ(heard("Far"), "Es");
  f.Object("Far").SetPosition({30, 0.5f, 0});
  f.Frames(2, kPhysicsFrame);
  EXPECT_EQ(heard("Far"), "EsX");
}

struct BoxSizeCase {
  const char* name;
  Vec3 size;
  Vec3 at;
  // In degrees about the vertical axis.
  float yaw;
};

TEST(Raycasts, HitBoxesOfAnySizeOnTheirFaceEverywhere) {
  // Rays straight down and aslant onto a box's top face at points from its centre to
  // its edges: the hit lies on the face whatever the box's size.
  const BoxSizeCase boxes[] = {
      {"a crate", {1, 1, 1}, {0, -0.5f, 0}, 0},
      {"the test floor", {40, 1, 40}, {0, -0.5f, 0}, 0},
      {"a 4 km ground", {4000, 1, 4000}, {0, -0.5f, 0}, 0},
      {"a 4 km ground away from the origin", {4000, 1, 4000}, {1500, -0.5f, -800}, 0},
      {"a 4 km ground turned", {4000, 1, 4000}, {0, -0.5f, 0}, 30},
      {"a long thin kerb", {3000, 0.2f, 0.5f}, {0, -0.1f, 0}, 0},
  };
  for (const BoxSizeCase& b : boxes) {
    SCOPED_TRACE(b.name);
    EngineFixture f;
    f.Start([&](Scene& s) {
      auto& ground = s.CreateObject("Ground");
      ground.SetPosition(b.at);
      ground.SetLocalEulerAngles({0, b.yaw, 0});
      ground.AddComponent<BoxCollider>().size = b.size;
    });
    f.Frames(1, kPhysicsFrame);
    Quat turn = Quat::Euler({0, b.yaw, 0});
    const float top = b.at.y + b.size.y / 2;
    // Long rays from high above and short ones like a wheel's, straight and aslant.
    const float spots[] = {0, 0.1f, 0.37f, 0.5f, 0.81f, 0.99f};
    const Vec3 dirs[] = {{0, -1, 0}, {0.3f, -1, 0.2f}};
    const float heights[] = {5, 0.4f};
    for (float u : spots) {
      for (float v : spots) {
        // u and v are fractions of the half size, so 0.99 lies 1980 m out on a 4000 m ground and
        // 0.495 m out on the crate. The turn leaves y at the box's centre, so the target is then
        // raised to the top face.
        Vec3 target = b.at + turn.Rotate({u * b.size.x / 2, 0, -v * b.size.z / 2});
        target.y = top;
        for (Vec3 dir : dirs) {
          for (float height : heights) {
            SCOPED_TRACE(testing::Message() << "u " << u << " v " << v << " dir x " << dir.x << " height " << height);
            Vec3 unit = Normalized(dir);
            // Gives the length along the ray that climbs height metres: for the slanted direction
            // unit.y is about -0.94, so 5 m of height takes 5.3 m of ray. The cast is twice that
            // long and meets the face halfway.
            float distance = height / -unit.y;
            RaycastHit hit;
            if (!f.scene().physics().Raycast(target - unit * distance, dir, 2 * distance, hit)) {
              ADD_FAILURE() << "missed";
              // A miss leaves nothing in hit to compare, so this spot is skipped while the others
              // are still tried and reported.
              continue;
            }
            EXPECT_NEAR(hit.point.y, top, 1e-3f);
            EXPECT_NEAR(hit.distance, distance, 1e-3f);
            EXPECT_NEAR(hit.normal.y, 1, 1e-4f);
          }
        }
      }
    }
    // Just past an edge the ray misses; from inside (a wheel sunk into the ground) it
    // hits at once and points out through the nearest face.
    Vec3 past = b.at + turn.Rotate({b.size.x / 2 + 0.01f, 0, 0});
    RaycastHit hit;
    EXPECT_FALSE(f.scene().physics().Raycast({past.x, top + 1, past.z}, {0, -1, 0}, 1.5f, hit));
    // The start is a tenth of the height below the top, 0.1 m in the crate and 0.02 m in the kerb,
    // which makes the top the nearest face in each case.
    ASSERT_TRUE(f.scene().physics().Raycast({b.at.x, top - b.size.y * 0.1f, b.at.z}, {0, -1, 0}, 1, hit));
    EXPECT_EQ(hit.distance, 0);
    EXPECT_NEAR(hit.normal.y, 1, 1e-4f);
  }
}

}  // namespace
}  // namespace engine
