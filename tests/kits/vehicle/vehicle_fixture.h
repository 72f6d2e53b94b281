#pragma once
// A flat test ground and plain cars (a box body and four or six wheels) driven by the
// vehicle kit, in a headless engine stepped one physics step a frame.
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/physics/collider.h"
#include "engine/scene.h"
#include "kits/vehicle/car_controller.h"
#include "kits/vehicle/handling.h"
#include "kits/vehicle/vehicle_builder.h"
#include "kits/vehicle/vehicle_settings.h"
#include "../../game/game_fixture.h"

namespace testing_support {

// A flat ground: one box, its top at y = 0.
inline engine::GameObject& MakeFlatGround(engine::Scene& scene, float size = 4000) {
  auto& ground = scene.CreateObject("Ground");
  auto& box = ground.AddComponent<engine::BoxCollider>();
  box.size = {size, 1, size};
  box.center = {0, -0.5f, 0};
  return ground;
}

// A car of this profile at `at`, facing +Z: trucks get a second rear axle.
inline vehicle::CarController& MakeTestCar(engine::Scene& scene, const std::string& profileName,
                                           engine::Vec3 at = {}, const std::string& tag = "") {
  const vehicle::HandlingProfile& profile = vehicle::HandlingByName(profileName);
  const bool truck = profile.mass > 5000;
  auto& root = scene.CreateObject(profileName + "Car");
  if (!tag.empty()) root.SetTag(tag);
  root.SetLocalPosition(at);
  const float radius = truck ? 0.52f : 0.34f;
  const engine::Vec3 size = truck ? engine::Vec3{2.4f, 3.0f, 6.4f} : engine::Vec3{1.9f, 1.4f, 4.4f};
  std::vector<float> axles = truck ? std::vector<float>{2.2f, -1.4f, -2.7f} : std::vector<float>{1.4f, -1.35f};
  std::vector<vehicle::WheelMount> mounts;
  const char* names[] = {"Wheel_FL", "Wheel_FR", "Wheel_RL", "Wheel_RR", "Wheel_RL2", "Wheel_RR2"};
  int n = 0;
  for (std::size_t a = 0; a < axles.size(); ++a) {
    for (float side : {-1.0f, 1.0f}) {
      auto& wheel = scene.CreateObject(names[n++], &root);
      wheel.SetLocalPosition({side * (size.x / 2 - 0.2f), radius, axles[a]});
      mounts.push_back({&wheel, a == 0, radius});
    }
  }
  return vehicle::MakeDrivable(scene, root, profile, size, mounts);
}

// Notes where its car stood when it started: a
// car placed after it started would show where it was built instead.
class StartProbe : public engine::Component {
 public:
  engine::Vec3 startedAt{1e6f, 1e6f, 1e6f};
  bool started = false;

 protected:
  void OnCreated() override {
    started = true;
    startedAt = gameObject().position();
  }
};

// Runs whole physics steps: one step a frame.
inline void Steps(GameFixture& f, int n) { f.Frames(n, engine::Time::kFixedStep); }
inline void DriveSeconds(GameFixture& f, double seconds) { Steps(f, static_cast<int>(seconds / engine::Time::kFixedStep + 0.5)); }

}  // namespace testing_support
