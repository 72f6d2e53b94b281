// Finding objects: by tag (shown ones only, in creation order), by name or '/'-path, and
// components below an object.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_fixture.h"

namespace engine {
namespace {
using fixture::EngineFixture;

std::vector<std::string> Paths(const std::vector<GameObject*>& objects) {
  std::vector<std::string> out;
  for (auto* o : objects) out.push_back(o->Path());
  return out;
}

// Ghost (hidden)  Truck  Crate (hidden)  Garage{Van, Shed (hidden){Tractor}}  Bus
// Van{Seat}  Depot  Depot{Bay}  Wreck (destroyed). Every vehicle is tagged "Vehicle".
class Depot : public ::testing::Test {
 protected:
  // Runs before each TEST_F, so a test may show, hide or destroy objects without affecting the
  // others.
  void SetUp() override {
    f.Start([](Scene& s) {
      auto vehicle = [&](const std::string& name, GameObject* parent = nullptr) -> GameObject& {
        auto& o = s.CreateObject(name, parent);
        o.SetTag("Vehicle");
        return o;
      };
      vehicle("Ghost").SetActive(false);
      vehicle("Truck");
      s.CreateObject("Crate").SetActive(false);
      auto& garage = s.CreateObject("Garage");
      vehicle("Van", &garage);
      auto& shed = s.CreateObject("Shed", &garage);
      shed.SetActive(false);
      // Tractor is switched on itself and hidden only through Shed, unlike Ghost, which is hidden
      // by its own switch.
      vehicle("Tractor", &shed);
      vehicle("Bus");
      // Makes a second Van, this one a root. A plain name search must still give the older one in
      // Garage, while the path Van/Seat must lead here.
      s.CreateObject("Seat", &vehicle("Van"));
      s.CreateObject("Depot");
      s.CreateObject("Bay", &s.CreateObject("Depot"));
      // Destroyed while the scene is still being built, so it must be missing from searches from
      // the beginning.
      s.Destroy(vehicle("Wreck"));
    });
  }
  EngineFixture f;
};

// Ghost, Tractor and Wreck carry the tag but are left out. After Shed is shown, Tractor appears
// between the two Vans and ahead of Bus, in its place by creation and not at the end as the latest
// shown.
TEST_F(Depot, TagSearchFindsShownObjectsInCreationOrder) {
  Scene& s = f.scene();
  EXPECT_EQ(Paths(s.FindAllWithTag("Vehicle")), (std::vector<std::string>{"Truck", "Garage/Van", "Bus", "Van"}));
  EXPECT_EQ(s.FindWithTag("Vehicle"), s.Find("Truck")) << "the first shown one, not the hidden Ghost";
  EXPECT_TRUE(s.FindAllWithTag("Boat").empty());
  EXPECT_EQ(s.FindWithTag("Boat"), nullptr);

  f.Object("Garage/Shed").SetActive(true);
  f.Object("Truck").SetActive(false);
  EXPECT_EQ(Paths(s.FindAllWithTag("Vehicle")),
            (std::vector<std::string>{"Garage/Van", "Garage/Shed/Tractor", "Bus", "Van"}));
  EXPECT_EQ(s.FindWithTag("Vehicle"), s.Find("Garage/Van"));
}

// A bare name matches at any depth, but a path must begin at a root and name each level:
// Garage/Tractor skips Shed, and Shed/Tractor starts below the root. With two roots called Depot,
// the search has to go on to the second when the first has no Bay.
TEST_F(Depot, FindByNameOrPath) {
  struct Case {
    const char* query;
    const char* found;  // its path, or null for none
  };
  const Case cases[] = {
      {"Van", "Garage/Van"},  // the first in creation order, wherever it is
      {"Crate", "Crate"},     // hidden objects are found
      {"Garage/Shed/Tractor", "Garage/Shed/Tractor"},
      {"Van/Seat", "Van/Seat"},  // a path starts at a root
      {"Depot/Bay", "Depot/Bay"},  // the second root of that name has it
      {"Garage/Tractor", nullptr},
      {"Shed/Tractor", nullptr},
      {"Wreck", nullptr},  // destroyed
      {"Trailer", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.query);
    GameObject* o = f.scene().Find(c.query);
    if (!c.found) {
      EXPECT_EQ(o, nullptr);
    } else {
      // Stops here on null, since the next line reads through the pointer.
      ASSERT_NE(o, nullptr);
      EXPECT_EQ(o->Path(), c.found);
    }
  }
  // The path is relative to Garage, and the search passes through the hidden Shed.
  EXPECT_EQ(f.Object("Garage").FindChild("Shed/Tractor"), f.scene().Find("Garage/Shed/Tractor"));
}

// Looks for the player's truck as soon as it is created.
struct FindsThePlayer : Component {
  GameObject* found = nullptr;
  // Keeps what the search gave at that moment, so the test can look at it after the start.
  void OnCreated() override { found = scene().FindWithTag("Player"); }
};

// Camera is created before Player exists. The search succeeds only if the created hooks wait until
// the whole scene is built and tagged; a hook run as the component was added would have kept null.
TEST(TagSearch, FindsObjectsOfLaterRootsWhileTheSceneStarts) {
  EngineFixture f;
  FindsThePlayer* camera = nullptr;
  f.Start([&](Scene& s) {
    camera = &s.CreateObject("Camera").AddComponent<FindsThePlayer>();
    s.CreateObject("Player", &s.CreateObject("Spawn")).SetTag("Player");
  });
  EXPECT_EQ(camera->found, f.scene().Find("Spawn/Player"));
}

struct Part : Component {
  explicit Part(std::string n) : name(std::move(n)) {}
  std::string name;
};

// Rig{Left{Wheel}, Right}: which part GetComponentInChildren finds.
TEST(GetComponentInChildren, SelfFirstThenDepthFirstHiddenOnlyWhenAsked) {
  struct Case {
    const char* name;
    bool rigHasPart, hideLeft, hideRig, includeInactive;
    // The name of the part expected, or an empty string for none.
    const char* found;
  };
  const Case cases[] = {
      {"the object itself comes first", true, false, false, false, "rig"},
      {"depth first: a grandchild before a later child", false, false, false, false, "wheel"},
      {"a hidden child is skipped", false, true, false, false, "right"},
      {"a hidden child is searched when asked", false, true, false, true, "wheel"},
      {"a hidden object finds nothing", false, false, true, false, ""},
      {"a hidden object is searched when asked", false, false, true, true, "wheel"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EngineFixture f;
    f.Start([&](Scene& s) {
      auto& rig = s.CreateObject("Rig");
      if (c.rigHasPart) rig.AddComponent<Part>("rig");
      auto& left = s.CreateObject("Left", &rig);
      s.CreateObject("Wheel", &left).AddComponent<Part>("wheel");
      s.CreateObject("Right", &rig).AddComponent<Part>("right");
      // Hidden after the tree is complete. Hiding Left takes Wheel with it, which is why the
      // search then falls through to Right.
      left.SetActive(!c.hideLeft);
      rig.SetActive(!c.hideRig);
    });
    Part* part = f.Object("Rig").GetComponentInChildren<Part>(c.includeInactive);
    // Null is turned into an empty string, so one comparison covers both found and not found.
    EXPECT_EQ(part ? part->name : "", c.found);
  }
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Taking either of the first two moves would close a loop of parents, and a walk up to the root
// would not end. Both are refused and leave the tree unchanged, as the full path of Cab shows.
TEST(Hierarchy, AnObjectCannotGoUnderItsOwnChild) {
  fixture::EngineFixture f;
  GameObject *yard = nullptr, *truck = nullptr, *cab = nullptr;
  f.Start([&](Scene& s) {
    yard = &s.CreateObject("Yard");
    truck = &s.CreateObject("Truck", yard);
    cab = &s.CreateObject("Cab", truck);
  });
  yard->SetParent(cab);
  yard->SetParent(yard);
  EXPECT_EQ(yard->parent(), nullptr);
  EXPECT_EQ(cab->Path(), "Yard/Truck/Cab");
  cab->SetParent(yard);  // moving up is fine
  EXPECT_EQ(cab->Path(), "Yard/Cab");
}

}  // namespace
}  // namespace engine
