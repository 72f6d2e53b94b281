// Scripts that name, move and check objects in a small yard.
#include <gtest/gtest.h>

#include <sstream>

#include "app/object_lookup.h"
#include "app/run_hash.h"
#include "app/scene_dump.h"
#include "app/script_runner.h"
#include "engine/physics/hitch_joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/text.h"
#include "game/game_fixture.h"

namespace {

using engine::GameObject;
using engine::Vec3;

// A truck's gauges: one field of every kind a component can describe.
class Gauges : public engine::Component {
 public:
  // 42.25 has an exact binary form, so the scripts can compare it with no tolerance and the dump
  // check can use plain equality.
  double speed = 42.25;
  int gear = 3;
  bool engineRunning = true;
  std::string camera = "ThirdPerson";
  Vec3 hubOffset{0.8f, 0.35f, 1.5f};
  // The order of these calls is the order in which the "has no field" failure lists the names, so
  // moving or adding one changes the text that test expects.
  void Describe(engine::Fields& f) const override {
    f.Add("speed", speed);
    f.Add("gear", gear);
    f.Add("engineRunning", engineRunning);
    f.Add("camera", camera);
    f.Add("hubOffset", hubOffset);
  }
};

// In creation order:
//   Ghost (tag _PLAYER, hidden)
//   Yard at x=10 / Truck (tag _PLAYER, Rigidbody, Gauges) / Cabin / Dash / Seat
//   Yard / Marker at (5, 0, -3), turned 45 degrees
//   Depot / Seat, Depot / Cabin / Seat
class YardScript : public ::testing::Test {
 protected:
  // gtest builds a new fixture and runs this before each TEST_F, so what one test moves or hides
  // does not reach the next.
  void SetUp() override {
    f.Start([this](engine::Scene& s) {
      // Ghost is created before the truck with the same tag. A lookup by tag that forgot to skip
      // hidden objects would return Ghost and fail the "#_PLAYER" cases.
      s.CreateObject("Ghost").SetTag("_PLAYER");
      s.Find("Ghost")->SetActive(false);
      auto& yard = s.CreateObject("Yard");
      yard.SetLocalPosition({10, 0, 0});
      // The truck keeps a zero local position, so it stands at world (10, 0, 0) through its
      // parent. Tests that expect 10 0 0 rely on this.
      truck = &s.CreateObject("Truck", &yard);
      truck->SetTag("_PLAYER");
      // The Rigidbody goes on before Gauges. The failure that lists the truck's fields therefore
      // names velocity, bodySpeed and sleeping ahead of speed and gear.
      body = &truck->AddComponent<engine::Rigidbody>();
      // The velocity starts non-zero so that a test can see a place command bring it to rest.
      body->SetVelocity({1, 2, 3});
      gauges = &truck->AddComponent<Gauges>();
      auto& cabin = s.CreateObject("Cabin", truck);
      auto& dash = s.CreateObject("Dash", &cabin);
      // This Seat must be created before the two under Depot, because a bare "Seat" goes to the
      // earliest match.
      truckSeat = &s.CreateObject("Seat", &dash);
      truckSeat->SetLocalPosition({0, 1, 0});
      marker = &s.CreateObject("Marker", &yard);
      // This is a world position. Under a yard at x=10 the marker's local x becomes -5, so a
      // script that mixed up local and world space would miss it.
      marker->SetPosition({5, 0, -3});
      marker->SetRotation(engine::Quat::Euler({0, 45, 0}));
      auto& depot = s.CreateObject("Depot");
      // Depot's own Seat comes before the one in Depot's Cabin. "Depot/Seat" fits both, since
      // paths may skip levels, and creation order decides.
      depotSeat = &s.CreateObject("Seat", &depot);
      auto& depotCabin = s.CreateObject("Cabin", &depot);
      depotCabinSeat = &s.CreateObject("Seat", &depotCabin);
    });
  }
  // Runs the text against the live scene and returns nullopt on success, or the failure as "line
  // N: ...". Each call has its own runner, so line numbers start again at 1, while the scene and
  // the printed output carry over from call to call.
  std::optional<std::string> Run(const std::string& text) {
    std::string error;
    auto lines = app::ParseScript(text, error);
    EXPECT_TRUE(lines) << error;
    app::ScriptRunner runner(f.engine, 1.0 / 60, printed);
    return runner.Run(*lines);
  }
  testing_support::GameFixture f;
  // These point at objects that belong to the scene. SetUp fills them while the scene is built,
  // and the tests compare them by address because names such as Seat occur three times.
  GameObject *truck = nullptr, *truckSeat = nullptr, *marker = nullptr, *depotSeat = nullptr,
             *depotCabinSeat = nullptr;
  engine::Rigidbody* body = nullptr;
  Gauges* gauges = nullptr;
  // Collects what the scripts print over all Run calls of one test. The hash test compares the
  // whole string, so an earlier printing command there would break it.
  std::ostringstream printed;
};

// Compares axis by axis with a margin of 1e-4, because positions and directions that pass through
// rotations pick up float rounding.
void ExpectNear(Vec3 got, Vec3 want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 1e-4) << what;
  EXPECT_NEAR(got.y, want.y, 1e-4) << what;
  EXPECT_NEAR(got.z, want.z, 1e-4) << what;
}

TEST_F(YardScript, NamesFindTheFirstMatchByTagAndByPathsThatSkipLevels) {
  struct Case {
    const char* name;
    // Null means that nothing may match. An empty step, as in "Yard//Seat" or "Seat/", is not
    // skipped over but makes the whole path fail.
    GameObject* want;
  } cases[] = {
      {"Seat", truckSeat},                   // the first of that name in creation order
      {"Yard/Seat", truckSeat},              // Truck, Cabin and Dash skipped
      {"Truck/Dash/Seat", truckSeat},        // the first step need not be a root
      {"Depot/Seat", depotSeat},
      {"Cabin/Seat", truckSeat},             // Depot/Cabin/Seat matches too, but later
      {"Depot/Cabin/Seat", depotCabinSeat},
      {"Yard/Truck/Cabin/Dash/Seat", truckSeat},
      {"#_PLAYER", truck},                   // the hidden Ghost carries the tag first
      {"#_PLAYER/Seat", truckSeat},
      {"#_PLAYER/Cabin/Seat", truckSeat},
      {"Dash/Cabin/Seat", nullptr},          // steps out of order
      {"#_PLAYER/Marker", nullptr},          // not below the truck
      {"Depot/Dash", nullptr},
      {"#NOPE", nullptr},
      {"Yard//Seat", nullptr},
      {"Seat/", nullptr},
      {"Nobody", nullptr},
  };
  for (const auto& c : cases) EXPECT_EQ(app::FindObject(f.scene(), c.name), c.want) << c.name;
  // A path that starts with a tag is reported by the tag alone, without "/Seat". A path of names
  // is quoted whole, as the next line shows, even though Dash and Cabin both exist in the other
  // order.
  EXPECT_EQ(app::MissingObjectMessage(f.scene(), "#NOPE/Seat"), "no shown object tagged \"NOPE\"");
  EXPECT_EQ(app::MissingObjectMessage(f.scene(), "Dash/Cabin"), "no object named \"Dash/Cabin\"");
}

TEST_F(YardScript, PlaceMovesInTheWorldAndStopsTheBodyThatCarriesTheObject) {
  ASSERT_EQ(Run("place #_PLAYER 1 2 3 90"), std::nullopt);
  ExpectNear(truck->position(), {1, 2, 3}, "truck at world 1 2 3, inside a yard at x=10");
  ExpectNear(truck->forward(), {1, 0, 0}, "turned 90 degrees to face +X");
  // The seat is 1 above the truck, so y is 2 + 1 = 3. A yaw turns about the vertical axis and
  // leaves that offset alone.
  ExpectNear(truckSeat->position(), {1, 3, 3}, "the seat rides along");
  EXPECT_EQ(body->velocity(), (Vec3{0, 0, 0}));

  // The place before this stopped the body, so it is set moving again. Without this the next
  // velocity check would pass even if place did nothing to it.
  body->SetVelocity({4, 0, 0});
  ASSERT_EQ(Run("place Truck 4 5 6"), std::nullopt);
  ExpectNear(truck->forward(), {1, 0, 0}, "no yaw given: the truck keeps its heading");
  EXPECT_EQ(body->velocity(), (Vec3{0, 0, 0}));

  body->SetVelocity({4, 0, 0});
  // The seat has no Rigidbody of its own. The body to stop is found further up, on the truck, past
  // Cabin and Dash.
  ASSERT_EQ(Run("place Truck/Seat at Yard/Marker"), std::nullopt);
  ExpectNear(truckSeat->position(), marker->position(), "the seat stands where the marker stands");
  ExpectNear(truckSeat->forward(), marker->forward(), "and faces as it faces");
  EXPECT_EQ(body->velocity(), (Vec3{0, 0, 0})) << "the truck's body carries the seat";
  ExpectNear(truck->position(), {4, 5, 6}, "moving a child leaves its parent");
}

TEST_F(YardScript, APlacedTruckBringsItsTrailerAlongBehindIt) {
  // A trailer hitched to the truck, 8 m behind it (the truck faces +Z), rolling.
  GameObject& trailer = f.scene().CreateObject("Trailer");
  auto& trailerBody = trailer.AddComponent<engine::Rigidbody>();
  auto& hitch = trailer.AddComponent<engine::HitchJoint>();
  // The link runs from the trailer to the truck's body, so placing the truck has to find the
  // trailer through a joint that the truck itself does not hold.
  hitch.connectedBody = body;
  trailer.SetPosition(truck->position() + Vec3{0, 0, -8});
  trailerBody.SetVelocity({0, 0, 5});
  // A second body without a joint shows that the hitch, and not merely having a Rigidbody, is what
  // makes an object follow.
  GameObject& loose = f.scene().CreateObject("Loose");
  loose.AddComponent<engine::Rigidbody>();
  loose.SetPosition({50, 0, 50});
  ASSERT_EQ(Run("place Truck 100 0 40 90"), std::nullopt);
  ExpectNear(truck->forward(), {1, 0, 0}, "the truck turned to face +X");
  // The trailer's offset of (0, 0, -8) turns by 90 degrees into (-8, 0, 0), and 100 - 8 gives x =
  // 92 with z still 40.
  ExpectNear(trailer.position(), {92, 0, 40}, "the trailer still 8 m behind it");
  ExpectNear(trailer.forward(), {1, 0, 0}, "and turned with it");
  EXPECT_EQ(trailerBody.velocity(), (Vec3{0, 0, 0}));
  ExpectNear(loose.position(), {50, 0, 50}, "a body not hitched stays put");
}

TEST_F(YardScript, ExpectClearNamesWhatCoversTheBox) {
  GameObject& canvas = testing_support::MakeTestCanvas(f.scene(), "Screen");
  GameObject& panel = f.scene().CreateObject("Panel", &canvas);
  panel.AddComponent<engine::Widget>().Place({0, 0}, {100, 100}, {200, 50});  // x 100..300, y 100..150
  panel.AddComponent<engine::Image>();
  GameObject& glass = f.scene().CreateObject("Glass", &canvas);
  glass.AddComponent<engine::Widget>().Stretch();
  // With zero alpha the image stretches over the canvas without being seen. If it counted as
  // cover, both boxes expected to be clear below would fail.
  glass.AddComponent<engine::Image>().color = {0, 0, 0, 0};
  GameObject& empty = f.scene().CreateObject("EmptyLabel", &canvas);
  empty.AddComponent<engine::Widget>().Stretch();
  empty.AddComponent<engine::Text>();
  f.Frames(1);
  // The first box starts at x=300, exactly where the panel ends, so touching edges do not overlap.
  // The second ends at y=99, just short of the panel's top at 100.
  EXPECT_EQ(Run("expect clear 300 100 100 100\nexpect clear 0 0 1280 99\n"), std::nullopt)
      << "edge to edge is clear; see-through and empty widgets cover nothing";
  // The box spans x 290..390 and y 140..240 and shares a 10 by 10 corner with the panel. The
  // message gives the panel's rectangle as X Y W H.
  EXPECT_EQ(Run("expect clear 290 140 100 100"), "line 1: \"Screen/Panel\" covers the box, at 100 100 200 50");
  EXPECT_EQ(Run("expect clear 1 2 3"), "line 1: expect clear takes X Y W H");
  panel.SetActive(false);
  f.Frames(1);
  EXPECT_EQ(Run("expect clear 290 140 100 100"), std::nullopt) << "a hidden panel covers nothing";
}

TEST_F(YardScript, ExpectNearAndFieldPassWhenTheyHold) {
  // The limits are inclusive: a distance of 0 passes when the object is exactly there. The seat
  // stands at (10, 1, 0), 0.5 from the point asked for and within 0.6. Speed is off by 0.25 within
  // 0.3, and the hub's y by 0.05 within 0.06.
  EXPECT_EQ(Run("expect near Marker 5 0 -3 0.001\n"
                "expect near #_PLAYER 10 0 0 0\n"
                "expect near Yard/Seat 10.5 1 0 0.6\n"
                "expect field Truck speed 42.25\n"
                "expect field Truck speed 42 0.3\n"
                "expect field Truck gear 3\n"
                "expect field #_PLAYER engineRunning true\n"
                "expect field Truck camera ThirdPerson\n"
                "expect field Truck hubOffset 0.8 0.35 1.5\n"
                "expect field Truck hubOffset 0.8 0.3 1.5 0.06\n"),
            std::nullopt);
}

TEST_F(YardScript, FailuresNameTheLineAndWhatWasFound) {
  // The "5 away" case comes from the truck at (10, 0, 0) and the point (13, 4, 0): the differences
  // 3 and 4 give a distance of 5. Speed 42.5 within 0.1 fails because 42.25 is 0.25 off. Malformed
  // words, as in "hash now", also come back from the run as failures and not as parse errors.
  struct Case {
    const char* script;
    const char* failure;
  } cases[] = {
      {"place Nobody 1 2 3", "no object named \"Nobody\""},
      {"place #NOPE at Marker", "no shown object tagged \"NOPE\""},
      {"place Truck at Nowhere", "no object named \"Nowhere\""},
      {"place Truck 1 2", "place takes NAME X Y Z [YAW] or NAME at OTHER"},
      {"place Truck 1 2 3 4 5", "place takes NAME X Y Z [YAW] or NAME at OTHER"},
      {"place Truck 1 two 3", "place takes numbers, not \"two\""},
      {"expect near Truck 0 0 0", "expect near takes a name, X Y Z and a distance"},
      {"expect near Truck 0 0 0 -1", "expect near takes a distance of 0 or more, not \"-1\""},
      {"expect near Truck 0 0 x 1", "expect near takes numbers, not \"x\""},
      {"expect near Ghostly 0 0 0 1", "no object named \"Ghostly\""},
      {"expect near Truck 13 4 0 1", "expected \"Truck\" within 1 of 13 4 0, found it at 10 0 0 (5 away)"},
      {"expect field Truck gear", "expect field takes a name, a field and a value"},
      {"expect field Lorry gear 3", "no object named \"Lorry\""},
      {"expect field Truck nitro 1",
       "\"Truck\" has no field \"nitro\" (its fields: velocity, bodySpeed, sleeping, speed, gear, engineRunning, camera, hubOffset)"},
      {"expect field Cabin speed 1", "\"Cabin\" has no field \"speed\" (it describes none)"},
      {"expect field Truck speed 42 fast", "bad tolerance \"fast\": a number of 0 or more"},
      {"expect field Truck speed 42 -0.5", "bad tolerance \"-0.5\": a number of 0 or more"},
      {"expect field Truck speed 42 0.1 0.2", "field speed takes a number and an optional tolerance"},
      {"expect field Truck speed fast", "field speed is a number, not \"fast\""},
      {"expect field Truck speed 42.5 0.1", "expected field speed of \"Truck\" = 42.5 within 0.1, found 42.25"},
      {"expect field Truck gear 4", "expected field gear of \"Truck\" = 4, found 3"},
      {"expect field Truck engineRunning yes", "field engineRunning is true or false, not \"yes\""},
      {"expect field Truck engineRunning false", "expected field engineRunning of \"Truck\" = false, found true"},
      {"expect field Truck engineRunning true 1", "field engineRunning takes one value and no tolerance"},
      {"expect field Truck camera Chase", "expected field camera of \"Truck\" = \"Chase\", found \"ThirdPerson\""},
      {"expect field Truck hubOffset 1 2", "field hubOffset takes X Y Z and an optional tolerance"},
      {"expect field Truck hubOffset 0.8 0.3 1.5 0.001",
       "expected field hubOffset of \"Truck\" = 0.8 0.3 1.5 within 0.001, found 0.8 0.35 1.5"},
      {"expect field Truck hubOffset 0.8 0.35 1.5 bad", "bad tolerance \"bad\": a number of 0 or more"},
      {"hash now", "unknown command or wrong number of words: \"hash\""},
  };
  for (const auto& c : cases) EXPECT_EQ(Run(c.script), "line 1: " + std::string(c.failure)) << c.script;
  // The cases share one scene, so a bad place command that moved the truck before checking its
  // words would show up here.
  ExpectNear(truck->position(), {10, 0, 0}, "no failed place moved the truck");
}

TEST_F(YardScript, HashFollowsBodiesAndTheStoreOnly) {
  // Hashes the engine's state anew at each call, so the same lambda serves before a change, after
  // it and after its undo.
  auto hash = [&] { return app::HashRun(f.engine); };
  app::RunHash start = hash();
  EXPECT_EQ(start.bodies, 1u);
  EXPECT_EQ(hash().value, start.value) << "the same state hashes the same";

  ASSERT_EQ(Run("hash"), std::nullopt);
  EXPECT_EQ(printed.str(), start.Text() + "\n");
  EXPECT_EQ(start.Text().substr(0, 5), "hash ");

  // Neither this seat nor Depot above it has a Rigidbody, so the move must leave the hash alone.
  depotSeat->SetPosition({1, 1, 1});
  EXPECT_EQ(hash().value, start.value) << "an object without a body is not hashed";

  // Each undo has to restore the starting state exactly, since the hash is compared for equality.
  // The int 1 and the float 1 under the same key must hash apart, so the entry's type counts as
  // well as its number.
  struct Change {
    const char* what;
    std::function<void()> apply, undo;
  } changes[] = {
      {"a body moves a hair", [&] { truck->SetLocalPosition({0, 0, 1e-6f}); }, [&] { truck->SetLocalPosition({}); }},
      {"a body's parent moves", [&] { f.scene().Find("Yard")->SetLocalPosition({10, 0, 1}); },
       [&] { f.scene().Find("Yard")->SetLocalPosition({10, 0, 0}); }},
      {"a body turns", [&] { truck->SetLocalRotation(engine::Quat::Euler({0, 1, 0})); },
       [&] { truck->SetLocalRotation({}); }},
      {"an int entry", [&] { f.prefs().SetInt("LVLX", 1); }, [&] { f.prefs().DeleteKey("LVLX"); }},
      {"the same number as a float", [&] { f.prefs().SetFloat("LVLX", 1); }, [&] { f.prefs().DeleteKey("LVLX"); }},
      {"a text entry", [&] { f.prefs().SetString("LVL", "CityLevel"); }, [&] { f.prefs().DeleteKey("LVL"); }},
  };
  // Starting with the unchanged hash makes every change differ from the start and also from the
  // changes tried before it.
  std::vector<uint64_t> seen{start.value};
  for (auto& c : changes) {
    c.apply();
    uint64_t changed = hash().value;
    EXPECT_EQ(std::count(seen.begin(), seen.end(), changed), 0) << c.what;
    seen.push_back(changed);
    // Undone before the next change, so that each one is measured alone against the same start.
    c.undo();
    EXPECT_EQ(hash().value, start.value) << c.what << ", undone";
  }
}

TEST_F(YardScript, DumpListsTransformsLooksTintsAndDescribedFields) {
  auto& s = f.scene();
  auto& crate = s.CreateObject("Crate", truck);
  crate.SetLocalPosition({0, 2, 0});
  crate.SetLocalEulerAngles({0, 30, 0});
  crate.SetLocalScale({2, 2, 2});
  auto& renderer = crate.AddComponent<engine::MeshRenderer>();
  renderer.mesh = std::make_shared<engine::Mesh>();
  renderer.mesh->name = "UnitBox";
  renderer.SetSharedMaterial(std::make_shared<engine::Material>(engine::Material{"Wood", {}, nullptr, false}));
  engine::Button& button = testing_support::MakeTestButton(s, "RoofBTN");
  button.gameObject().GetComponent<engine::Image>()->color = {0, 1, 0, 1};
  // A hidden label in the button's top-right corner still has its place on the canvas.
  auto& price = s.CreateObject("Price", &button.gameObject());
  // The anchor (1, 0) is the button's top-right corner, and the offset moves the label's own
  // top-right corner 10 left and 5 down from there.
  price.AddComponent<engine::Widget>().Place({1, 0}, {-10, 5}, {60, 20});
  price.SetActive(false);
  auto& priceText = price.AddComponent<engine::Text>();
  priceText.text = "\u00be\u00a7w 6,000";  // too big for its box
  priceText.fontSize = 28;
  priceText.font = engine::TextFont::Display;
  auto& roofLabel = s.CreateObject("Label", &button.gameObject());
  // The inset of 6 applies on each side, so the label is 12 narrower and 12 lower than the button.
  roofLabel.AddComponent<engine::Widget>().Stretch(6);
  roofLabel.AddComponent<engine::Text>().text = "Roof";

  nlohmann::json dump = app::DumpScene(f.engine);
  // Finds a dumped object by its full path from the root. A missing one is recorded as a failure
  // and yields a null value, because ADD_FAILURE does not end the test.
  auto object = [&](const std::string& path) {
    for (const auto& o : dump["objects"])
      if (o["path"] == path) return o;
    ADD_FAILURE() << "no " << path << " in the dump";
    return nlohmann::json{};
  };
  auto near = [](const nlohmann::json& got, std::vector<float> want) {
    // at() throws if the dumped array is shorter than expected, and the size comparison after the
    // loop catches one that is longer.
    for (std::size_t i = 0; i < want.size(); ++i)
      if (std::fabs(got.at(i).get<float>() - want[i]) > 1e-4f) return false;
    return got.size() == want.size();
  };
  auto c = object("Yard/Truck/Crate");
  EXPECT_TRUE(near(c["position"], {10, 2, 0})) << c["position"];
  EXPECT_TRUE(near(c["localPosition"], {0, 2, 0})) << c["localPosition"];
  EXPECT_TRUE(near(c["localEulerAngles"], {0, 30, 0})) << c["localEulerAngles"];
  EXPECT_TRUE(near(c["localScale"], {2, 2, 2})) << c["localScale"];
  EXPECT_EQ(c["mesh"], "UnitBox");
  EXPECT_EQ(c["material"], "Wood");
  // The crate's renderer describes nothing, and the key is then left out instead of being written
  // as an empty object.
  EXPECT_FALSE(c.contains("fields"));

  auto t = object("Yard/Truck");
  EXPECT_EQ(t["tag"], "_PLAYER");
  EXPECT_EQ(t["fields"]["speed"], 42.25);
  EXPECT_EQ(t["fields"]["gear"], 3);
  EXPECT_EQ(t["fields"]["engineRunning"], true);
  EXPECT_EQ(t["fields"]["camera"], "ThirdPerson");
  EXPECT_TRUE(near(t["fields"]["hubOffset"], {0.8f, 0.35f, 1.5f}));

  auto b = object("RoofBTNCanvas/RoofBTN");
  EXPECT_TRUE(near(b["tint"], {0, 1, 0, 1})) << "a button's tint is its image's colour";
  EXPECT_EQ(b["interactable"], true);
  // The button's centre is 540 + 100 = 640 and 320 + 40 = 360. The two rectangles checked below
  // are derived from this one.
  EXPECT_TRUE(near(b["rect"], {540, 320, 200, 80})) << b["rect"];
  auto p = object("RoofBTNCanvas/RoofBTN/Price");
  // The button's right edge is 540 + 200 = 740. Minus 10 and the width of 60 that gives x = 670,
  // and y is 320 + 5 = 325.
  EXPECT_TRUE(near(p["rect"], {670, 325, 60, 20})) << p["rect"];
  EXPECT_FALSE(c.contains("rect")) << "only widgets have a rectangle";
  EXPECT_EQ(p["font"], "display");
  EXPECT_EQ(p["fits"], false);
  auto l = object("RoofBTNCanvas/RoofBTN/Label");
  EXPECT_EQ(l["font"], "latin");
  EXPECT_EQ(l["fits"], true);
  // An inset of 6 turns 540 320 200 80 into 546 326 and a size of 188 by 68.
  EXPECT_TRUE(near(l["rect"], {546, 326, 188, 68})) << l["rect"];
  EXPECT_FALSE(b.contains("font")) << "only texts have a font";
}

}  // namespace
