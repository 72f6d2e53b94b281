// The engine's voice from its revs and its load, and how each car's engine reaches the
// player in a scene of cars on a flat ground.
#include "game/sound/engine_sound.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/audio_source.h"
#include "game/sound/engine_synth.h"
#include "kits/vehicle/handling.h"
#include "../../kits/vehicle/vehicle_fixture.h"

namespace {

using testing_support::GameFixture;

// The synth is taken by reference and keeps its state, so a second call carries the same sound on
// instead of starting afresh. The last block is cut to what remains: 2000 samples are asked for as
// 735, 735 and 530.
std::vector<float> Render(game::EngineSynth& synth, float seconds) {
  std::vector<float> out(static_cast<std::size_t>(seconds * engine::kMixRate));
  // In blocks of a frame's length, as the mixer asks.
  for (std::size_t at = 0; at < out.size(); at += 735)
    synth.Render(out.data() + at, static_cast<int>(std::min<std::size_t>(735, out.size() - at)));
  return out;
}

// Root mean square from sample `from` to the end, which leaves out the start of the sound. `from`
// must be less than the length, or the division has no samples to count.
double Rms(const std::vector<float>& s, std::size_t from) {
  double sum = 0;
  for (std::size_t i = from; i < s.size(); ++i) sum += static_cast<double>(s[i]) * s[i];
  return std::sqrt(sum / static_cast<double>(s.size() - from));
}

// The strongest repeat of the sound between `lowHz` and `highHz`, by autocorrelation.
double StrongestRepeatHz(const std::vector<float>& s, double lowHz, double highHz) {
  const std::size_t from = s.size() / 2;  // settled
  double best = -1, bestHz = 0;
  // Lag is the sample rate divided by the frequency, so the highest frequency gives the shortest
  // lag and the search runs from high to low. A 100 Hz repeat lies a hundredth of a second of
  // samples apart.
  for (auto lag = static_cast<std::size_t>(engine::kMixRate / highHz); lag <= engine::kMixRate / lowHz; ++lag) {
    double sum = 0;
    for (std::size_t i = from; i + lag < s.size(); ++i) sum += static_cast<double>(s[i]) * s[i + lag];
    // A strict comparison keeps the shorter lag on a tie, and so the higher frequency.
    if (sum > best) {
      best = sum;
      bestHz = static_cast<double>(engine::kMixRate) / static_cast<double>(lag);
    }
  }
  return bestHz;
}

TEST(EngineSynth, FiresAtTheRateOfItsRevsAndCylinders) {
  struct Case {
    const char* profile;
    float rpm;
  } cases[] = {{"Hatch", 800}, {"Hatch", 6000}, {"Sports", 7000}, {"Truck", 600}, {"Truck", 2400}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.profile) + " at " + std::to_string(c.rpm));
    game::EngineSynth synth(game::EngineVoiceFor(c.profile));
    synth.rpm = c.rpm;
    synth.load = 1;
    // Each cylinder of a four-stroke engine fires once in two turns. At 6000 rpm the shaft turns
    // 100 times a second, so four cylinders would give 200 Hz. Dividing by 60.0 first keeps the
    // whole product in floating point.
    const double firingHz = c.rpm / 60.0 * synth.voice().cylinders / 2;
    // The search window leaves out half and double the firing rate, where a periodic sound can
    // also match itself strongly. The answer must then lie within 3 percent.
    EXPECT_NEAR(StrongestRepeatHz(Render(synth, 0.5f), firingHz * 0.75, firingHz * 1.3), firingHz, firingHz * 0.03);
  }
}

TEST(EngineSynth, IsAudibleAtIdleAndLouderUnderLoadAndRevs) {
  for (const vehicle::HandlingProfile& profile : vehicle::HandlingProfiles()) {
    SCOPED_TRACE(profile.name);
    game::EngineSynth synth(game::EngineVoiceFor(profile.name));
    synth.rpm = profile.minEngineRPM;
    const double idle = Rms(Render(synth, 0.6f), 13230);
    synth.rpm = profile.maxEngineRPM * 0.9f;
    synth.load = 1;
    // The same synth goes on from idle, so this buffer opens with the change to high revs. Rms
    // skips that opening, but the peak check below covers the whole buffer.
    std::vector<float> full = Render(synth, 0.6f);
    const double flatOut = Rms(full, 13230);
    EXPECT_GT(idle, 0.01) << "idle, about -40 dBFS or more";
    EXPECT_GT(flatOut, idle * 2.5) << "full throttle near the limiter, 8 dB louder or more";
    float peak = 0;
    for (float s : full) peak = std::max(peak, std::abs(s));
    EXPECT_LT(peak, 0.7f) << "one engine alone stays under the master limiter's threshold";
  }
}

TEST(EngineSynth, EveryHandlingProfileHasAVoiceOfItsOwnTrucksTheLowest) {
  // Each starts at the far extreme, so the first car and the first truck replace them.
  float lowestCarHz = 1e9f, highestTruckHz = 0;
  for (const vehicle::HandlingProfile& profile : vehicle::HandlingProfiles()) {
    const game::EngineVoice& voice = game::EngineVoiceFor(profile.name);
    // Comparing the names catches a profile that was given some other profile's voice.
    EXPECT_EQ(voice.profile, profile.name);
    // Firing rate at the top revs: 2400 rpm with six cylinders would be 2400 / 60 * 6 / 2 = 120
    // Hz.
    const float topHz = profile.maxEngineRPM / 60 * voice.cylinders / 2;
    const bool truck = profile.name.find("Truck") != std::string::npos;
    if (truck) highestTruckHz = std::max(highestTruckHz, topHz);
    else lowestCarHz = std::min(lowestCarHz, topHz);
  }
  EXPECT_LT(highestTruckHz, lowestCarHz) << "a truck at its limiter drones below any car at its own";
}

// The player's hatchback at the origin and three traffic cars of the same kind.
class EngineSoundScene : public ::testing::Test {
 protected:
  void SetUp() override {
    f.Start([this](engine::Scene& s) {
      testing_support::MakeFlatGround(s);
      player = &Add(s, {0, 0, 0}, "_PLAYER");
      near = &Add(s, {12, 0, 0});
      far = &Add(s, {0, 0, -45});
      gone = &Add(s, {0, 0, -120});
    });
    // The volume, pan and playing state are worked out while the scene runs, so the tests begin
    // after a few steps.
    testing_support::Steps(f, 10);
  }
  game::EngineSound& Add(engine::Scene& s, engine::Vec3 at, const std::string& tag = "") {
    vehicle::CarController& car = testing_support::MakeTestCar(s, "Hatch", at, tag);
    // Untagged cars are traffic and are marked as driven from outside, which leaves the keys
    // pressed in these tests to the player's car.
    if (tag.empty()) car.externalController = true;
    auto& object = s.CreateObject("EngineSound", &car.gameObject());
    auto& sound = object.AddComponent<game::EngineSound>();
    sound.car = &car;
    sound.source = &object.AddComponent<engine::AudioSource>();
    return sound;
  }
  GameFixture f;
  game::EngineSound *player = nullptr, *near = nullptr, *far = nullptr, *gone = nullptr;
};

TEST_F(EngineSoundScene, TheOthersFadeWithDistanceFromThePlayerAndGoSilentOutOfEarshot) {
  ASSERT_TRUE(player->source->isPlaying());
  EXPECT_EQ(player->source->volume, 1);
  EXPECT_EQ(player->source->pan, 0);
  ASSERT_TRUE(near->source->isPlaying());
  ASSERT_TRUE(far->source->isPlaying());
  EXPECT_LT(near->source->volume, 0.6f);
  EXPECT_GT(near->source->volume, 0.2f);
  // Both bounds matter: at 45 m the car must be far quieter than the one at 12 m, yet not silent
  // like the one at 120 m.
  EXPECT_LT(far->source->volume, near->source->volume / 4);
  EXPECT_GT(far->source->volume, 0);
  EXPECT_GT(std::abs(near->source->pan), 0.5f) << "beside the player, it is heard from one side";
  EXPECT_FALSE(gone->source->isPlaying()) << "out of earshot, nothing is made";
}

TEST_F(EngineSoundScene, FollowsTheRevsAndThrottleLiftsAtAGearChangeAndIsSilentWithTheEngineOff) {
  f.engine.input().SetKey("up", true);
  // Stays at the starting revs throughout, so `rose` means 500 rpm above the start, not a jump
  // between two steps.
  float lastRpm = player->synth()->rpm;
  bool lifted = false, rose = false, pulling = false;
  int gear = player->car->currentGear();
  for (int step = 0; step < 300; ++step) {
    testing_support::Steps(f, 1);
    const game::EngineSynth& synth = *player->synth();
    // The allowance grows with the revs: at 3000 rpm the sound may be 1 + 90 = 91 rpm off.
    EXPECT_NEAR(synth.rpm, player->car->engineRPM(), 1 + player->car->engineRPM() * 0.03f);
    rose = rose || synth.rpm > lastRpm + 500;
    pulling = pulling || synth.load == 1;
    if (player->car->currentGear() != gear) {
      gear = player->car->currentGear();
      // Load is read in the very step in which the gear number changes, so a cut that came later
      // would not count.
      lifted = lifted || synth.load == 0;
    }
  }
  EXPECT_TRUE(rose);
  EXPECT_TRUE(lifted) << "a gear change cuts the sound's load";
  EXPECT_GT(player->car->currentGear(), 1);
  EXPECT_TRUE(pulling);
  player->car->KillEngine();
  testing_support::Steps(f, 1);
  EXPECT_FALSE(player->source->isPlaying());
}

TEST_F(EngineSoundScene, PullsOnThePedalTheEngineAnswersInReverseToo) {
  // Held at a standstill the brake selects reverse and then drives the car backwards:
  // the engine pulls and is heard pulling.
  f.engine.input().SetKey("down", true);
  bool reversedUnderLoad = false;
  for (int step = 0; step < 240 && !reversedUnderLoad; ++step) {
    testing_support::Steps(f, 1);
    // All three must hold in the same step: reverse selected, revs above 1500 and full load.
    // Reverse gear alone could still be a car standing at idle.
    reversedUnderLoad = player->car->reversing() && player->car->engineRPM() > 1500 &&
                        player->synth()->load == 1;
  }
  EXPECT_TRUE(reversedUnderLoad) << "reversing at full pedal sounds like full load, not a coast";
  // The gas pedal now brakes the car rolling backwards: the engine has no load.
  testing_support::Steps(f, 60);
  f.engine.input().SetKey("down", false);
  f.engine.input().SetKey("up", true);
  testing_support::Steps(f, 2);
  ASSERT_TRUE(player->car->reversing());
  EXPECT_EQ(player->synth()->load, 0);
}

}  // namespace
