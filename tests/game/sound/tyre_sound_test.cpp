// Tyre squeal from the wheels' slide, on the kit's cars on a flat ground.
#include "game/sound/tyre_sound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/physics/wheel_collider.h"
#include "game/sound/tyre_synth.h"
#include "../../kits/vehicle/vehicle_fixture.h"

namespace {

using testing_support::GameFixture;

// Each Rig owns its own fixture, so no speed, key or sound carries over between cases. The sound
// pointer is filled in by the callback given to Start, and the car and the audio source are wired
// by hand in the same place.
struct Rig {
  GameFixture f;
  game::TyreSound* sound = nullptr;
  explicit Rig(const std::string& profile) {
    f.Start([&](engine::Scene& s) {
      testing_support::MakeFlatGround(s);
      vehicle::CarController& car = testing_support::MakeTestCar(s, profile, {}, "_PLAYER");
      auto& object = s.CreateObject("TyreSound", &car.gameObject());
      sound = &object.AddComponent<game::TyreSound>();
      sound->car = &car;
      sound->source = &object.AddComponent<engine::AudioSource>();
    });
  }
  vehicle::CarController& car() { return *sound->car; }
};

struct Manoeuvre {
  const char* name;
  float fromKmh;  // full throttle straight ahead up to this speed first (unheard)
  std::vector<const char*> keys;
  float axis;     // "Horizontal"
  bool squeals;
};

TEST(TyreSound, SquealsWhileAWheelSlidesAndOnlyThen) {
  const Manoeuvre manoeuvres[] = {
      {"coasting straight", 60, {}, 0, false},
      {"a gentle bend on the throttle", 40, {"up"}, 0.3f, false},
      {"standing still, wheels turned", 0, {"left"}, 0, false},
      {"hard braking", 80, {"down"}, 0, true},
      {"a handbrake turn", 60, {"space", "right"}, 0, true},
  };
  for (const char* profile : {"Hatch", "Sports", "Truck"}) {
    for (const Manoeuvre& m : manoeuvres) {
      SCOPED_TRACE(std::string(profile) + ", " + m.name);
      Rig rig(profile);
      engine::Input& in = rig.f.engine.input();
      in.SetKey("up", true);
      // Stepping one at a time stops the run-up at the first step that reaches the speed. The cap
      // of 3000 ends the loop for a car that never gets there, and a target of 0 ends it at once
      // for a car at rest.
      for (int i = 0; i < 3000 && rig.car().speed() < m.fromKmh; ++i) testing_support::Steps(rig.f, 1);
      in.SetKey("up", false);
      testing_support::Steps(rig.f, 30);  // the launch's own sound dies away
      const bool playingBefore = rig.sound->source->isPlaying();
      for (const char* key : m.keys) in.SetKey(key, true);
      in.SetAxis("Horizontal", m.axis);
      float hardest = 0;
      int heard = 0;
      for (int step = 0; step < 75; ++step) {
        testing_support::Steps(rig.f, 1);
        hardest = std::max(hardest, rig.sound->Slide());
        // The bool adds 0 or 1, so this counts the steps with sound, 75 at the most.
        heard += rig.sound->source->isPlaying();
      }
      if (m.squeals) {
        EXPECT_GT(hardest, 0.6f);
        // At least 51 of the 75 steps must sound, which leaves room for a late start or for a car
        // that stops before the end.
        EXPECT_GT(heard, 50);
      } else {
        EXPECT_FALSE(playingBefore);
        // There is no tolerance here: a single step with any positive slide fails a quiet case.
        EXPECT_EQ(hardest, 0);
        EXPECT_EQ(heard, 0);
      }
    }
  }
}

TEST(TyreSynth, IsSilentGrippingAndLoudSliding) {
  // The caller's peak is only ever raised, so after the three calls below it holds the loudest
  // sample of all of them.
  auto rms = [](game::TyreSynth& synth, float slip, float& peak) {
    synth.slip = slip;
    std::vector<float> out(22050);
    // 22050 is exactly 30 blocks of 735, so the last block ends where the buffer ends. A length
    // that is not a multiple would let Render write past it.
    for (std::size_t at = 0; at < out.size(); at += 735) synth.Render(out.data() + at, 735);
    double sum = 0;
    // Only the second half is measured, since the synth is shared between calls and may still be
    // moving from the previous slip. The divisor 11025 is the number of samples left.
    for (std::size_t i = 11025; i < out.size(); ++i) {
      sum += static_cast<double>(out[i]) * out[i];
      peak = std::max(peak, std::abs(out[i]));
    }
    return std::sqrt(sum / 11025);
  };
  game::TyreSynth synth;
  float peak = 0;
  EXPECT_EQ(rms(synth, 0, peak), 0);
  const double half = rms(synth, 0.5f, peak);
  const double full = rms(synth, 1, peak);
  EXPECT_GT(half, 0.01);
  EXPECT_GT(full, half * 2);
  EXPECT_LT(peak, 0.7f);
}

}  // namespace
