// Scene links: a link to a destroyed object or component reads as missing, never as
// freed memory, also once the memory has been released at the end of the frame.
#include "engine/ref.h"

#include <gtest/gtest.h>

#include "engine_fixture.h"

namespace engine {
namespace {
using fixture::EngineFixture;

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

}  // namespace
}  // namespace engine
