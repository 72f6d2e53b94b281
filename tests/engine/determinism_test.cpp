// The same seed gives the same game: the random source on its own, and a whole scene
// driven by it for many frames, hashed.
#include "engine/random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/sequence.h"
#include "engine_fixture.h"

namespace engine {
namespace {
using fixture::EngineFixture;

// Each round makes one call to the whole-number Range, one to the float Range and one to Value, so
// a count of 500 gives 1500 numbers. Ints and floats widen to double exactly, so comparing two
// results with == hides no difference.
std::vector<double> Draws(Random& random, int count) {
  std::vector<double> out;
  for (int i = 0; i < count; ++i) {
    out.push_back(random.Range(-50, 50));
    out.push_back(random.Range(-1.5f, 2.5f));
    out.push_back(random.Value());
  }
  return out;
}

TEST(Random, SameSeedSameNumbers) {
  Random a(42), b(42), other(43);
  auto first = Draws(a, 500);
  EXPECT_EQ(first, Draws(b, 500));
  EXPECT_NE(first, Draws(other, 500));
  // By now a has already given 1500 numbers, so this shows that Seed discards the progress made.
  a.Seed(42);
  EXPECT_EQ(Draws(a, 500), first) << "seeding again starts the same numbers again";

  EngineFixture one(9), two(9);
  EXPECT_EQ(Draws(one.engine.random(), 100), Draws(two.engine.random(), 100)) << "the engine's --seed";
}

TEST(Random, RangesHoldTheirBounds) {
  Random random(5);
  for (int i = 0; i < 2000; ++i) {
    int whole = random.Range(3, 7);
    // The whole-number range leaves out its upper bound, so 3 to 7 gives 3, 4, 5 or 6; the float
    // check below accepts both ends.
    EXPECT_TRUE(whole >= 3 && whole < 7) << whole;
    float real = random.Range(-2.0f, 2.0f);
    EXPECT_TRUE(real >= -2.0f && real <= 2.0f) << real;
  }
  // An empty or reversed range gives back its first argument.
  EXPECT_EQ(random.Range(4, 4), 4);
  EXPECT_EQ(random.Range(4, 1), 4);
}

// Wanders in the physics steps; its headlamp blinks on a random beat.
class Driver : public Component {
 protected:
  void OnCreated() override {
    GameObject& lamp = scene().CreateObject("Lamp", &gameObject());
    lamp.SetLocalPosition({0, 1, 1});
    lamp_ = &lamp;
    // Started only after lamp_ is set, because Blink dereferences it.
    StartSequence(Blink());
  }
  void OnPhysicsStep() override {
    Random& r = engine().random();
    heading_ += r.Range(-15.0f, 15.0f);
    // The step's range is centred on +0.1, so speed tends to creep up; the clamp at zero keeps a
    // truck from reversing.
    speed_ = std::max(0.0f, speed_ + r.Range(-1.0f, 1.2f));
    gameObject().SetLocalEulerAngles({0, heading_, 0});
    gameObject().SetPosition(gameObject().position() + gameObject().forward() * (speed_ * Time::kFixedStep));
  }

 private:
  Sequence Blink() {
    for (;;) {
      // Waits draw from the same source as steering and dispatching, so a change in the order they
      // run in changes every later number.
      co_await Wait{engine().random().Range(0.05f, 0.4f)};
      lamp_->SetActive(!lamp_->activeSelf());
    }
  }
  GameObject* lamp_ = nullptr;
  float heading_ = 0, speed_ = 2;
};

// Sends trucks out at random and scraps the oldest now and then.
class Dispatcher : public Component {
 protected:
  void OnFrame() override {
    Random& r = engine().random();
    if (r.Value() < 0.08f) {
      GameObject& truck = scene().CreateObject("Truck" + std::to_string(sent_++));
      truck.SetTag("Truck");
      // Braces evaluate left to right, so x is always drawn before z.
      truck.SetPosition({r.Range(-20.0f, 20.0f), 0, r.Range(-20.0f, 20.0f)});
      truck.AddComponent<Driver>();
    }
    auto trucks = scene().FindAllWithTag("Truck");
    // The second draw happens only with one to six trucks, so the truck count itself shifts the
    // random stream.
    if (trucks.size() > 6 || (!trucks.empty() && r.Value() < 0.02f)) scene().Destroy(*trucks.front());
    if (engine().time().frameCount == 200) engine().time().timeScale = 0.5f;
    if (engine().time().frameCount == 400) engine().time().timeScale = 1.5f;
  }

 private:
  int sent_ = 0;
};

// Hashes raw float bytes in the order Objects() gives, so a last-bit difference or a reordering
// changes the result.
uint64_t WorldHash(Scene& scene) {
  uint64_t hash = 1469598103934665603ull;  // FNV-1a
  auto mix = [&](const void* data, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) hash = (hash ^ static_cast<const unsigned char*>(data)[i]) * 1099511628211ull;
  };
  for (GameObject* o : scene.Objects()) {
    std::string path = o->Path();
    mix(path.data(), path.size());
    bool shown = o->activeInHierarchy();
    mix(&shown, sizeof shown);
    Vec3 p = o->position();
    Quat q = o->rotation();
    float values[] = {p.x, p.y, p.z, q.x, q.y, q.z, q.w};
    mix(values, sizeof values);
  }
  return hash;
}

// Every call builds its own engine, so runs share only the seed and frame count.
uint64_t RunConvoy(uint64_t seed, int frames) {
  EngineFixture f(seed);
  f.Start([](Scene& s) { s.CreateObject("Depot").AddComponent<Dispatcher>(); });
  f.Frames(frames);
  EXPECT_GT(f.scene().FindAllWithTag("Truck").size(), 0u) << "the run should leave trucks on the road";
  return WorldHash(f.scene());
}

TEST(Determinism, TheSameSeedPlaysTheSameGame) {
  // Long enough to pass both time scale changes, at frames 200 and 400.
  constexpr int kFrames = 600;
  uint64_t first = RunConvoy(7, kFrames);
  EXPECT_EQ(RunConvoy(7, kFrames), first);
  EXPECT_NE(RunConvoy(8, kFrames), first) << "the hash sees what the seed changes";
}

}  // namespace
}  // namespace engine
