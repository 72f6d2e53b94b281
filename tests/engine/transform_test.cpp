// Transforms: world position and rotation through parents with scale, and Euler angles
// in degrees applied about Z, then X, then Y.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math.h"
#include "engine_fixture.h"

namespace engine {
namespace {
using fixture::EngineFixture;

constexpr Vec3 kX{1, 0, 0}, kY{0, 1, 0}, kZ{0, 0, 1};

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

void ExpectSameRotation(Quat a, Quat b) {
  for (Vec3 v : {kX, kY, kZ}) ExpectNear(a.Rotate(v), b.Rotate(v));
}

struct Placement {
  Vec3 position, euler, scale{1, 1, 1};
};

struct ChainCase {
  const char* name;
  Placement grand, parent;
  Vec3 childLocal, childEuler;
  Vec3 worldPosition, worldForward;
};

const ChainCase kChainCases[] = {
    {"moved parent", {}, {{10, 0, 0}, {}}, {1, 2, 3}, {}, {11, 2, 3}, kZ},
    {"parent turned right", {}, {{}, {0, 90, 0}}, {0, 0, 1}, {}, {1, 0, 0}, {1, 0, 0}},
    {"parent scaled", {}, {{0, 1, 0}, {}, {2, 2, 2}}, {1, 1, 1}, {}, {2, 3, 2}, kZ},
    {"moved, turned and scaled parent; turned child", {}, {{10, 0, 0}, {0, 90, 0}, {2, 2, 2}}, {1, 0, 0},
     {0, 90, 0}, {10, 0, -2}, {0, 0, -1}},
    {"parent pitched down", {}, {{}, {90, 0, 0}}, {0, 0, 1}, {}, {0, -1, 0}, {0, -1, 0}},
    {"through a turned grandparent", {{0, 0, 5}, {0, 180, 0}}, {{1, 0, 0}, {0, 90, 0}}, {0, 0, 1}, {},
     {-2, 0, 5}, {-1, 0, 0}},
};

TEST(Transform, WorldPlacementGoesThroughEveryParent) {
  for (const ChainCase& c : kChainCases) {
    SCOPED_TRACE(c.name);
    EngineFixture f;
    f.Start([&](Scene& s) {
      auto place = [](GameObject& o, const Placement& p) {
        o.SetLocalPosition(p.position);
        o.SetLocalEulerAngles(p.euler);
        o.SetLocalScale(p.scale);
      };
      auto& grand = s.CreateObject("Grand");
      place(grand, c.grand);
      auto& parent = s.CreateObject("Parent", &grand);
      place(parent, c.parent);
      auto& child = s.CreateObject("Child", &parent);
      child.SetLocalPosition(c.childLocal);
      child.SetLocalEulerAngles(c.childEuler);
    });
    GameObject& child = f.Object("Grand/Parent/Child");
    ExpectNear(child.position(), c.worldPosition);
    ExpectNear(child.forward(), c.worldForward);
    ExpectNear(child.WorldMatrix().TransformPoint({}), c.worldPosition);
  }
}

TEST(Transform, SettingWorldPlacementUnderParentsKeepsIt) {
  EngineFixture f;
  f.Start([](Scene& s) {
    auto& grand = s.CreateObject("Grand");
    grand.SetLocalPosition({3, -1, 2});
    grand.SetLocalEulerAngles({0, 30, 0});
    grand.SetLocalScale({2, 2, 2});
    auto& parent = s.CreateObject("Parent", &grand);
    parent.SetLocalPosition({1, 1, 0});
    parent.SetLocalEulerAngles({20, 0, 10});
    parent.SetLocalScale({0.5f, 0.5f, 0.5f});
    s.CreateObject("Child", &parent);
  });
  GameObject& child = f.Object("Grand/Parent/Child");
  Quat rotation = Quat::Euler({10, 250, -40});
  child.SetPosition({7, 8, 9});
  child.SetRotation(rotation);
  ExpectNear(child.position(), {7, 8, 9});
  ExpectSameRotation(child.rotation(), rotation);
}

TEST(Euler, TurnsAboutZThenXThenY) {
  // Single axes, as the game reads them: yaw turns forward to the right, pitch 90 looks
  // down, roll 90 turns right to up.
  ExpectNear(Quat::Euler({0, 90, 0}).Rotate(kZ), kX);
  ExpectNear(Quat::Euler({90, 0, 0}).Rotate(kZ), {0, -1, 0});
  ExpectNear(Quat::Euler({0, 0, 90}).Rotate(kX), kY);
  // Two axes, where the order shows: X before Y, and Z before X.
  ExpectNear(Quat::Euler({90, 90, 0}).Rotate(kZ), {0, -1, 0});
  ExpectNear(Quat::Euler({90, 0, 90}).Rotate(kX), kZ);

  const Vec3 angles[] = {{30, 45, 60}, {-20, 170, 5}, {89, -90, 270}, {135, 10, 200}, {0, 360, -720}};
  for (Vec3 a : angles) {
    SCOPED_TRACE(::testing::Message() << a.x << ", " << a.y << ", " << a.z);
    Quat z = Quat::AngleAxis(a.z, kZ), x = Quat::AngleAxis(a.x, kX), y = Quat::AngleAxis(a.y, kY);
    for (Vec3 v : {kX, kY, kZ, Vec3{1, -2, 3}}) ExpectNear(Quat::Euler(a).Rotate(v), y.Rotate(x.Rotate(z.Rotate(v))));
    ExpectSameRotation(Quat::Euler(a), y * x * z);
  }
}

TEST(Euler, EulerAnglesRoundTrip) {
  struct Case {
    Vec3 in, out;  // out: the same angles in [0, 360)
    float tolerance = 0.01f;
  };
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 0}},
      {{30, 45, 60}, {30, 45, 60}},
      {{-30, -45, -60}, {330, 315, 300}},
      {{10, 200, 350}, {10, 200, 350}},
      {{80, 10, 20}, {80, 10, 20}},
      {{0, 720, 0}, {0, 0, 0}},
      // Looking straight down or up the turn is all yaw. The pitch comes back a few
      // hundredths of a degree short: float asin is coarse next to 1.
      {{90, 30, 0}, {90, 30, 0}, 0.05f},
      {{-90, 30, 0}, {270, 30, 0}, 0.05f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.in.x << ", " << c.in.y << ", " << c.in.z);
    ExpectNear(Quat::Euler(c.in).EulerAngles(), c.out, c.tolerance);
  }
  // Angles outside the canonical range come back as other angles for the same turn.
  for (Vec3 a : {Vec3{100, 0, 0}, Vec3{135, 10, 200}, Vec3{-170, 45, 30}, Vec3{90, 40, 25}}) {
    SCOPED_TRACE(::testing::Message() << a.x << ", " << a.y << ", " << a.z);
    Quat q = Quat::Euler(a);
    Vec3 back = q.EulerAngles();
    for (float d : {back.x, back.y, back.z}) {
      EXPECT_GE(d, 0);
      EXPECT_LT(d, 360);
    }
    ExpectSameRotation(Quat::Euler(back), q);
  }
}

}  // namespace
}  // namespace engine
