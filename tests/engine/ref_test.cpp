// Scene links: a link to a destroyed object or component reads as missing, never as
// freed memory, also once the memory has been released at the end of the frame.
#include "engine/ref.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine_fixture.h"

namespace engine {
namespace {
using fixture::EngineFixture;
using fixture::LogCapture;

// Empty on purpose: the test needs only a component type whose address a link can hold.
struct TruckEngine : Component {};

// Truck{Cab{TruckEngine}}, Trailer
struct Links {
  // Road is registered first so that a case can switch to it by name. The start callback fills the
  // pointers through this, which works because the members are already initialised when the
  // constructor body runs.
  Links() {
    f.Register("Road", [](Scene&) {});
    f.Start([this](Scene& s) {
      truck = &s.CreateObject("Truck");
      part = &s.CreateObject("Engine", &s.CreateObject("Cab", truck)).AddComponent<TruckEngine>();
      trailer = &s.CreateObject("Trailer");
    });
  }
  EngineFixture f;
  GameObject* truck = nullptr;
  GameObject* trailer = nullptr;
  TruckEngine* part = nullptr;
};

TEST(Ref, ReadsAsMissingOnceItsTargetIsDestroyed) {
  struct Case {
    const char* name;
    bool destroyTruck, destroyTrailer, hideTruck, switchScene;
    bool truckLinked, partLinked, trailerLinked;
  };
  const Case cases[] = {
      {"nothing happened", false, false, false, false, true, true, true},
      {"hidden is not missing", false, false, true, false, true, true, true},
      {"destroying a parent takes the part below it", true, false, false, false, false, false, true},
      {"only the destroyed object goes", false, true, false, false, true, true, false},
      {"the scene was replaced", false, false, false, true, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Links t;
    Ref<GameObject> truck = t.truck;
    Ref<GameObject> trailer(*t.trailer);
    Ref<TruckEngine> part = t.part;
    // A copy made while the target lives must notice its end just as the original does.
    Ref<TruckEngine> partCopy = part;
    if (c.hideTruck) t.truck->SetActive(false);
    if (c.destroyTruck) t.f.scene().Destroy(*t.truck);
    if (c.destroyTrailer) t.f.scene().Destroy(*t.trailer);
    if (c.switchScene) {
      t.f.engine.scenes().LoadNow("Road");
      t.f.Frames(1);  // the switch releases the old scene at once
    }
    // Destroy leaves the memory in place until the frame ends, so the first pass checks a target
    // that is gone but not yet released. The frame at the end of the pass releases it for the
    // second. After a scene switch both passes run on released memory.
    for (const char* when : {"before the memory is released", "after it is released"}) {
      SCOPED_TRACE(when);
      // The raw pointers serve only as addresses to compare and are not followed, as their targets
      // may be gone.
      EXPECT_EQ(truck.get(), c.truckLinked ? t.truck : nullptr);
      EXPECT_EQ(trailer.get(), c.trailerLinked ? t.trailer : nullptr);
      EXPECT_EQ(part.get(), c.partLinked ? t.part : nullptr);
      EXPECT_EQ(static_cast<bool>(partCopy), c.partLinked);
      t.f.Frames(1);
    }
  }
}

TEST(Ref, AnEmptyLinkIsMissing) {
  Ref<GameObject> none;
  Ref<TruckEngine> null = nullptr;
  EXPECT_EQ(none.get(), nullptr);
  EXPECT_FALSE(null);
}

// Reaches through its link to the trailer in its frame step, in a timed sequence and
// in a button listener; notes how far each got.
class Hitcher : public Component {
 public:
  Ref<GameObject> Trailer;
  Ref<Button> Horn;
  std::vector<std::string> heard;

 protected:
  void OnCreated() override {
    Horn->AddListener([this] {
      heard.push_back("click");
      Trailer->SetActive(true);
      heard.push_back("click done");
    });
    Horn->AddListener([this] { heard.push_back("second listener"); });
    StartSequence(Hitch());
  }
  void OnFrame() override {
    heard.push_back("frame");
    Trailer->SetLocalPosition({0, 0, -9});
    heard.push_back("frame done");
  }

 private:
  Sequence Hitch() {
    while (true) {
      co_await NextFrame{};
      heard.push_back("sequence");
      Trailer->SetActive(true);
      heard.push_back("sequence done");
    }
  }
};

TEST(Ref, ReachingThroughAMissingLinkEndsThatHandlerAndSaysSoOnce) {
  LogCapture logs;
  EngineFixture f;
  Hitcher* hitcher = nullptr;
  f.Start([&](Scene& s) {
    auto& truck = s.CreateObject("Truck");
    hitcher = &truck.AddComponent<Hitcher>();
    hitcher->Trailer = &s.CreateObject("Trailer");
    hitcher->Horn = &s.CreateObject("Horn").AddComponent<Button>();
  });
  f.Frames(1);
  EXPECT_EQ(hitcher->heard, (std::vector<std::string>{"frame", "frame done", "sequence", "sequence done"}));
  hitcher->heard.clear();
  f.scene().Destroy(f.Object("Trailer"));
  f.Frames(2);
  hitcher->Horn->Click();
  EXPECT_EQ(hitcher->heard,
            (std::vector<std::string>{"frame", "sequence", "frame", "click", "second listener"}))
      << "each handler stops at the missing link; the frame and the other listener go on";
  // Once for the truck's component (its frame steps and its sequence), once for the
  // button whose listener it was.
  ASSERT_EQ(logs.lines.size(), 2u);
  EXPECT_NE(logs.lines[0].find("Hitcher on \"Truck\""), std::string::npos) << logs.lines[0];
  EXPECT_NE(logs.lines[0].find("engine::GameObject"), std::string::npos) << logs.lines[0];
  EXPECT_NE(logs.lines[1].find("Button on \"Horn\""), std::string::npos) << logs.lines[1];
}

}  // namespace
}  // namespace engine
