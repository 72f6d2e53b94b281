// Skid marks and smoke behind sliding tyres: a car rolling straight leaves none, one
// thrown sideways leaves marks along its path and smoke, and the quality level caps both.
#include <gtest/gtest.h>

#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/quality.h"
#include "game/level/tyre_marks.h"
#include "../../kits/vehicle/vehicle_fixture.h"

namespace {

using namespace testing_support;

struct Slide {
  GameFixture f;
  game::TyreMarks* marks = nullptr;
  engine::Rigidbody* body = nullptr;
  explicit Slide(int quality) {
    f.engine.renderSettings().qualityLevel = quality;
    f.Start([&](engine::Scene& s) {
      MakeFlatGround(s, 2000);
      auto& car = MakeTestCar(s, "Hatch", {0, 0.1f, 0}).gameObject();
      marks = &car.AddComponent<game::TyreMarks>();
      body = car.GetComponent<engine::Rigidbody>();
    });
    DriveSeconds(f, 1);  // down on its wheels
  }
  // Holds the car at this velocity (it faces +Z) for a while.
  void Move(engine::Vec3 velocity, double seconds) {
    for (int i = 0; i < seconds / engine::Time::kFixedStep; ++i) {
      body->SetVelocity(velocity);
      Steps(f, 1);
    }
  }
  // Rolls it along the way it faces now (a slide may have turned it).
  void RollOn(float speed, double seconds) {
    for (int i = 0; i < seconds / engine::Time::kFixedStep; ++i) {
      body->SetVelocity(body->gameObject().forward() * speed);
      body->SetAngularVelocity({});
      Steps(f, 1);
    }
  }
  int MarkTriangles() {
    f.engine.drawList();  // the marks' mesh is made for the picture
    auto* object = f.scene().Find("SkidMarks");
    if (!object || !object->activeInHierarchy()) return 0;
    return static_cast<int>(object->GetComponent<engine::MeshRenderer>()->mesh->triangleCount());
  }
};

TEST(TyreMarks, ACarRollingStraightLeavesNoMarkNorSmoke) {
  Slide s(5);
  s.Move({0, 0, 14}, 1.5);
  EXPECT_EQ(s.marks->marks(), 0);
  EXPECT_EQ(s.marks->puffs(), 0);
  EXPECT_EQ(s.MarkTriangles(), 0);
}

TEST(TyreMarks, ACarSlidingSidewaysLeavesMarksAlongItsPathAndSmoke) {
  Slide s(5);
  s.Move({10, 0, 4}, 1);
  EXPECT_GT(s.marks->marks(), 40) << "four wheels, some ten metres each";
  EXPECT_GT(s.marks->puffs(), 5);
  EXPECT_EQ(s.MarkTriangles(), s.marks->marks() * 2);
  // The marks lie on the road, along where the car went.
  const auto& mesh = *s.f.scene().Find("SkidMarks")->GetComponent<engine::MeshRenderer>()->mesh;
  for (const engine::Vec3& p : mesh.positions) {
    EXPECT_NEAR(p.y, 0.03f, 0.02f);
    EXPECT_GT(p.x, -1.5f);
  }
  EXPECT_GT(mesh.bounds().extent.x, 3.0f);
  // Once the car rolls straight again, the smoke clears and the marks stay.
  const int left = s.marks->marks();
  s.RollOn(8, 2);
  EXPECT_EQ(s.marks->puffs(), 0);
  EXPECT_EQ(s.marks->marks(), left);
}

TEST(TyreMarks, TheQualityLevelCapsMarksAndSmoke) {
  for (int quality : {0, 5}) {
    SCOPED_TRACE(quality);
    Slide s(quality);
    s.Move({12, 0, 0}, 3);
    const engine::QualityPreset preset = engine::PresetFor(quality);
    EXPECT_LE(s.marks->marks(), preset.tyreMarks);
    if (quality == 0) {
      EXPECT_EQ(s.marks->marks(), preset.tyreMarks) << "the oldest went first";
    } else {
      EXPECT_GT(s.marks->marks(), engine::PresetFor(0).tyreMarks) << "more at the best level";
    }
    EXPECT_LE(s.marks->puffs(), preset.smokePuffs);
    if (preset.smokePuffs == 0) {
      EXPECT_EQ(s.marks->puffs(), 0);
    }
  }
}

}  // namespace
