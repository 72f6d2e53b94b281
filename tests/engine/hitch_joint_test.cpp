// A ball hitch between a towing box and a trailer box on a floor: the trailer follows
// the tow's hitch point through a pull and a turn, never hits the tow, and comes free
// when the tow goes away.
//
//   Floor    static box 200 x 1 x 200, its top at y = 0
//   Tow      2 x 1 x 4 box, 1000 kg, its hitch 2.5 m behind its centre
//   Trailer  2 x 1 x 6 box, 500 kg, its eye 3.5 m ahead of its centre
#include "engine/physics/hitch_joint.h"

#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine_fixture.h"

namespace engine {
namespace {
using fixture::EngineFixture;

struct Rig {
  GameObject* tow = nullptr;
  GameObject* trailer = nullptr;
  HitchJoint* hitch = nullptr;
};

Rig BuildRig(EngineFixture& f) {
  Rig r;
  f.Start([&](Scene& s) {
    auto& floor = s.CreateObject("Floor");
    auto& ground = floor.AddComponent<BoxCollider>();
    ground.size = {200, 1, 200};
    ground.center = {0, -0.5f, 0};
    r.tow = &s.CreateObject("Tow");
    r.tow->SetPosition({0, 0.5f, 0});
    r.tow->AddComponent<Rigidbody>().mass = 1000;
    r.tow->AddComponent<BoxCollider>().size = {2, 1, 4};
    r.trailer = &s.CreateObject("Trailer");
    r.trailer->SetPosition({0, 0.5f, -6});
    r.trailer->AddComponent<Rigidbody>().mass = 500;
    r.trailer->AddComponent<BoxCollider>().size = {2, 1, 6};
    r.hitch = &r.trailer->AddComponent<HitchJoint>();
    r.hitch->anchor = {0, 0, 3.5f};
    r.hitch->connectedBody = r.tow->GetComponent<Rigidbody>();
    r.hitch->connectedAnchor = {0, 0, -2.5f};
  });
  return r;
}

Vec3 HitchOnTow(const Rig& r) { return r.tow->position() + r.tow->rotation().Rotate({0, 0, -2.5f}); }
Vec3 EyeOnTrailer(const Rig& r) { return r.trailer->position() + r.trailer->rotation().Rotate({0, 0, 3.5f}); }

TEST(HitchJoint, TheTrailerFollowsThePullAndTheTurnOnItsHitch) {
  struct Case {
    const char* name;
    Vec3 velocity;      // the tow's, held each frame
    Vec3 spin;          // radians per second about the vertical
  } cases[] = {
      {"straight pull", {0, 0, 8}, {}},
      {"turn", {4, 0, 6}, {0, 0.6f, 0}},
      {"reverse", {0, 0, -2}, {}},
  };
  for (const auto& c : cases) {
    EngineFixture f;
    Rig r = BuildRig(f);
    f.Frames(2);
    ASSERT_TRUE(r.hitch->connected()) << c.name;
    const Vec3 trailerStart = r.trailer->position();
    auto* body = r.tow->GetComponent<Rigidbody>();
    for (int i = 0; i < 120; ++i) {
      body->SetVelocity(c.velocity);
      body->SetAngularVelocity(c.spin);
      f.Frames(1);
      EXPECT_LT((HitchOnTow(r) - EyeOnTrailer(r)).Length(), 0.25f) << c.name << " frame " << i;
    }
    EXPECT_GT((r.trailer->position() - trailerStart).Length(), 3.0f) << c.name << ": the trailer moved with the tow";
    EXPECT_GT(r.trailer->position().y, 0.0f) << c.name << ": still on the floor";
  }
}

TEST(HitchJoint, ComesFreeWhenTheTowGoesAndHoldsAgainOnANewOne) {
  EngineFixture f;
  Rig r = BuildRig(f);
  f.Frames(2);
  ASSERT_TRUE(r.hitch->connected());
  r.tow->scene().Destroy(*r.tow);
  f.Frames(3);
  EXPECT_FALSE(r.hitch->connected());

  auto& other = r.trailer->scene().CreateObject("OtherTow");
  other.SetPosition({0, 0.5f, 0});
  other.AddComponent<Rigidbody>().mass = 1000;
  other.AddComponent<BoxCollider>().size = {2, 1, 4};
  r.hitch->connectedBody = other.GetComponent<Rigidbody>();
  f.Frames(3);
  EXPECT_TRUE(r.hitch->connected());
  r.trailer->SetActive(false);
  f.Frames(1);
  EXPECT_FALSE(r.hitch->connected());
}

}  // namespace
}  // namespace engine
