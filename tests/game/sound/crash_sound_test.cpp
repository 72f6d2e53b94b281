// The thump of a collision, scaled by how hard the car was hit, on the kit's car driven
// into a wall on a flat ground.
#include "game/sound/crash_sound.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "../../kits/vehicle/vehicle_fixture.h"

namespace {

using testing_support::GameFixture;

struct WallRig {
  GameFixture f;
  game::CrashSound* sound = nullptr;
  std::shared_ptr<engine::AudioClip> thump = std::make_shared<engine::AudioClip>();
  WallRig() {
    thump->samples.assign(22050, 0.5f);
    f.Start([&](engine::Scene& s) {
      testing_support::MakeFlatGround(s);
      auto& wall = s.CreateObject("Wall");
      wall.SetPosition({0, 1, 60});
      wall.AddComponent<engine::BoxCollider>().size = {20, 2, 1};
      vehicle::CarController& car = testing_support::MakeTestCar(s, "Hatch", {}, "_PLAYER");
      auto& object = s.CreateObject("CrashSound", &car.gameObject());
      sound = &object.AddComponent<game::CrashSound>();
      sound->car = &car;
      sound->source = &object.AddComponent<engine::AudioSource>();
      sound->Thump = thump;
    });
  }
  // Held at about that speed into the wall; the strength of the first thump and whether
  // one came before the wall.
  float HitAt(float kmh, bool& early) {
    engine::Input& in = f.engine.input();
    in.SetKey("up", true);
    early = false;
    for (int step = 0; step < 1500; ++step) {
      in.SetKey("up", sound->car->speed() < kmh);
      testing_support::Steps(f, 1);
      if (sound->source->isPlaying()) {
        early = sound->car->gameObject().position().z < 50;
        return sound->lastStrength();
      }
    }
    return 0;
  }
};

TEST(CrashSound, ThumpsWhenTheCarHitsAWallHarderTheFasterItWent) {
  WallRig slow, fast;
  bool early = false;
  const float gentle = slow.HitAt(12, early);
  EXPECT_FALSE(early) << "nothing thumps on the way";
  const float hard = fast.HitAt(60, early);
  EXPECT_FALSE(early);
  EXPECT_GT(gentle, 0) << "a bump at 12 km/h is heard";
  EXPECT_GT(hard, gentle * 2);
  EXPECT_EQ(fast.sound->source->clip(), fast.thump);
  EXPECT_FLOAT_EQ(fast.sound->source->volume, hard) << "the player's own car, at full hearing";
}

TEST(CrashSound, LyingAgainstTheWallAfterwardsThumpsNoMore) {
  WallRig rig;
  bool early = false;
  ASSERT_GT(rig.HitAt(30, early), 0);
  // Pressed against the wall under full throttle: a steady push, not new blows.
  rig.f.engine.input().SetKey("up", true);
  testing_support::DriveSeconds(rig.f, 2);
  rig.sound->source->Stop();
  testing_support::DriveSeconds(rig.f, 2);
  EXPECT_FALSE(rig.sound->source->isPlaying());
}

}  // namespace
