// The applier and the tuning page's categories: what a car wears from the store, when
// the applier may dress it, and the category buttons and panels.
#include "tuning_rig.h"

namespace tuning_test {
namespace {

using game::TuningHandler;

class SavedTuning : public TuningRig {
 protected:
  // The applier sits on the root of the car model. kCarRoot ends in a slash for joining part
  // names, so the path is written out here.
  game::UpdateAllSaves& Applier() { return *Object("ShowroomCars/Kamion GT").GetComponent<game::UpdateAllSaves>(); }
};

TEST_F(SavedTuning, ANewModelWearsEveryStoredSelection) {
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, int>> stored;  // prefix + S = value
    std::string part;
    // Gets the part found under kCarRoot and tells whether it looks as the stored values ask; each
    // row brings its own test of mesh, material, scale or travel.
    std::function<bool(engine::GameObject&)> wears;
  };
  const auto& items = content::Tuning();
  // The wanted material is captured by value, because the returned function outlives this call and
  // its parameter.
  auto material = [](std::shared_ptr<engine::Material> m) {
    return [m](engine::GameObject& o) { return o.GetComponent<engine::MeshRenderer>()->sharedMaterial() == m; };
  };
  auto mesh = [](std::shared_ptr<engine::Mesh> m) {
    return [m](engine::GameObject& o) { return o.GetComponent<engine::MeshRenderer>()->mesh == m; };
  };
  // Each row lists what is stored and one part to look at. With skin 2 and colour 5 stored
  // together, the body must wear skin 2 while the hood wears colour 5, so the skin replaces the
  // colour on the body but not on the hood.
  const Case cases[] = {
      {"colour paints the body", {{"SELECTCOLOR_", 3}}, "Body", material(items.colors[3])},
      {"colour paints the roof", {{"SELECTCOLOR_", 3}}, "RoofMount/Roof", material(items.colors[3])},
      {"colour paints the spoiler", {{"SELECTCOLOR_", 3}}, "SpoilerMount/Spoiler", material(items.colors[3])},
      {"skin on", {{"SkinOn", 2}, {"SELECTSKIN_", 2}, {"SELECTCOLOR_", 5}}, "Body", material(items.skins[2])},
      {"skin leaves the hood its colour", {{"SkinOn", 2}, {"SELECTSKIN_", 2}, {"SELECTCOLOR_", 5}}, "HoodMount/Hood",
       material(items.colors[5])},
      {"rim model", {{"SELECTRIM_", 4}}, "Wheel_FL/Rim", mesh(content::RimMeshes()[4])},
      {"rim colour", {{"SELECTEWHEELCOLOR_", 5}}, "Wheel_RR/Rim", material(items.colors[5])},
      {"roof", {{"SELECTROOF_", 2}}, "RoofMount/Roof", mesh(content::RoofMeshes()[2])},
      {"exhaust", {{"SELECTEGZOZ_", 3}}, "ExhaustMount/Exhaust", mesh(content::ExhaustMeshes()[3])},
      {"large hood", {{"SELECTHOOD_", 1}}, "HoodMount/Hood",
       [](engine::GameObject& o) {
         // The large hood needs both its mesh and the scale of 2.7; the next row checks that
         // another hood does not get that scale.
         return o.GetComponent<engine::MeshRenderer>()->mesh == content::HoodMeshes()[1] && o.localScale().x == 2.7f;
       }},
      {"other hood at scale 1", {{"SELECTHOOD_", 2}}, "HoodMount/Hood",
       [](engine::GameObject& o) { return o.localScale().x == 1.0f; }},
      {"suspension whatever the list says", {{"SELECTSUSPENSION_", 3}}, "Wheel_FR",
       [](engine::GameObject& o) { return std::abs(game::SuspensionDistanceOf(o) - 0.55f) < 1e-5f; }},
      {"a new car wears item 0", {}, "RoofMount/Roof", mesh(content::RoofMeshes()[0])},
      {"even with a stale InShop", {{"SELECTROOF_", 3}}, "RoofMount/Roof", mesh(content::RoofMeshes()[3])},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new fixture for every row, used instead of the member f, keeps the keys of one row out of
    // the next.
    testing_support::GameFixture g;
    for (const auto& [prefix, value] : c.stored) g.prefs().SetInt(prefix + S(), value);
    // The stale flag is chosen by the row's name, so renaming the row means changing this string
    // too. Otherwise InShop stays 0 and the row only repeats an ordinary stored roof.
    g.prefs().SetInt("InShop", std::string(c.name) == "even with a stale InShop" ? 1 : 0);
    BuildGarage(g);
    auto* part = g.scene().Find(kCarRoot + c.part);
    ASSERT_NE(part, nullptr);
    EXPECT_TRUE(c.wears(*part));
  }
}

TEST_F(SavedTuning, UpdateCallIsHeldOffWhileAShopIsShownAndLeavingTheShopUndoesItsPreview) {
  Build("5000");
  // Without this mark the shop would treat the visit as a first opening and equip item 0, and the
  // stored roof 1 would be lost.
  SetInt("FIRST_ROOF" + S(), 1);
  SetInt("SELECTROOF_" + S(), 1);
  OpenPage();
  OpenCategory("Roof");
  Tap(kPage + "RoofEvent/RoofPurchase/Icons3");
  // Applied now, the stored roof 1 would replace the previewed roof 3.
  Applier().UPDATE_CALL();  // a shop manages the model: its preview stays
  EXPECT_EQ(Int("InShop"), 1);
  EXPECT_EQ(Part("RoofMount/Roof").mesh, content::RoofMeshes()[3]);
  OpenCategory("Hood");  // leaving the roof shop without buying
  // Nothing was bought, so the stored selection decides again and the roof goes from 3 back to 1.
  EXPECT_EQ(Part("RoofMount/Roof").mesh, content::RoofMeshes()[1]);
  EXPECT_EQ(Int("InShop"), 1);  // the hood shop is shown now
  Tap(kPage + "HoodEvent/HoodPurchase/Icons1");
  Tap(kPage + "TuningBackToHome");
  // The test hides the page itself, and InShop must then drop to 0.
  Object("MenuCanvas/TUNING_UI").SetActive(false);  // the menu leaves the page
  EXPECT_EQ(Int("InShop"), 0);
  // No hood was stored, so the large one in preview gives way to item 0, and its scale of 2.7 must
  // go back to 1 along with the mesh.
  EXPECT_EQ(Part("HoodMount/Hood").mesh, content::HoodMeshes()[0]);
  EXPECT_FLOAT_EQ(Object(kCarRoot + "HoodMount/Hood").localScale().x, 1.0f);
}

TEST_F(SavedTuning, StoredIndicesOutsideTheListsLeaveThePartAsItIsWithOneLogLine) {
  struct Case {
    const char* prefix;
    int value;
  } cases[] = {{"SELECTROOF_", 4}, {"SELECTROOF_", -1}, {"SELECTRIM_", 99}, {"SELECTHOOD_", -7},
               {"SELECTCOLOR_", 12}, {"SELECTEWHEELCOLOR_", -2}, {"SELECTSUSPENSION_", 4}, {"SELECTEGZOZ_", 1000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.prefix) + std::to_string(c.value));
    testing_support::GameFixture g;
    g.prefs().SetInt(std::string(c.prefix) + S(), c.value);
    // The capture has to exist before BuildGarage, since the applier reads the stored values while
    // the scene starts.
    testing_support::LogCapture log;
    BuildGarage(g);
    // The expected text is the full key, its closing quote and the value, so the line must name
    // the very entry that is out of range.
    EXPECT_TRUE(log.Contains(std::string(c.prefix) + S() + "\" holds " + std::to_string(c.value)));
    // Every shop still opens and runs its frames.
    g.scene().Find("MenuCanvas/TUNING_UI")->SetActive(true);
    g.Frames(1);
    // The bad value is still stored while all nine categories are opened in turn, so the shops
    // must cope with the same index that the applier refused.
    for (const char* button : {"BodyColor", "Wheels", "WheelColor", "Suspension", "Spoiler", "Roof", "Hood", "Egzoz", "Skin"}) {
      testing_support::Tap(g, *g.scene().Find(kPage + "CategoryPanel/" + button)->GetComponent<engine::Button>());
      g.Frames(1);
    }
    auto* roof = g.scene().Find(kCarRoot + "RoofMount/Roof")->GetComponent<engine::MeshRenderer>();
    // This holds for every case: a bad roof index leaves the roof the model was built with, and a
    // bad index for another part must not touch the roof either.
    EXPECT_EQ(roof->mesh, content::RoofMeshes()[0]);
  }
}

TEST_F(SavedTuning, AnUnreadableCarNameLeavesTheCarAndTheShopsAlone) {
  testing_support::GameFixture& g = f;
  // The key is scrambled but the value is written raw, so it does not read back as a name.
  // BuildGarage stores a properly scrambled name, which is why its steps are repeated here with
  // this entry changed.
  g.prefs().SetString(game::Scramble("CarName"), "###");
  g.SetScrambled("FIRST_11212", "A");
  g.SetScrambled("REKT", "5000");
  g.Start([](engine::Scene& s) {
    auto& prefs = s.CreateObject("SaveStore").AddComponent<game::ScrambledPrefs>();
    auto& cars = s.CreateObject("ShowroomCars");
    scenes::WearSavedTuning(content::BuildCarModel(s, content::SportsCarLook(), &cars));
    scenes::BuildTuningPage(s, scenes::MakeCanvas(s, "MenuCanvas"), &prefs);
  });
  OpenPage();
  OpenCategory("Roof");
  Tap(kPage + "RoofEvent/RoofPurchase/Icons2");
  Tap(kPage + "RoofEvent/RoofPurchase/FinalBuy");
  // 5000 coins would easily pay for the roof, so an unchanged balance means that the shop refused
  // for want of a car.
  EXPECT_EQ(Coins(), "5000");
}

class Categories : public TuningRig {
 protected:
  TuningHandler& Handler() { return *Object("MenuCanvas/TUNING_UI").GetComponent<TuningHandler>(); }
  // The category whose button is green and whose panel is shown; checks the rest.
  void ExpectOpen(const char* open) {
    // Button and panel names do not follow one rule ("Wheels" opens "WheelEvent"), hence the
    // pairs. The light and logo shops are not listed, so a null argument says only that these nine
    // are closed.
    const std::pair<const char*, const char*> categories[] = {
        {"BodyColor", "BodyColorEvent"}, {"Wheels", "WheelEvent"},   {"WheelColor", "WheelColorEvent"},
        {"Suspension", "SuspensionEvent"}, {"Spoiler", "SpoilerEvent"}, {"Roof", "RoofEvent"},
        {"Hood", "HoodEvent"},           {"Egzoz", "EgzozEvent"},     {"Skin", "SkinEvent"}};
    for (const auto& [button, panel] : categories) {
      // The null check must come first, because a std::string cannot be built from a null pointer.
      const bool isOpen = open && std::string(open) == button;
      EXPECT_EQ(Object(kPage + "CategoryPanel/" + button).GetComponent<engine::Image>()->color,
                isOpen ? TuningHandler::kGreen : TuningHandler::kWhite)
          << button;
      EXPECT_EQ(Object(kPage + panel).activeSelf(), isOpen) << panel;
    }
  }
};

TEST_F(Categories, OneOpenCategoryAtATimeEachClickReapplyingTheSavedTuning) {
  Build();
  SetInt("SELECTROOF_" + S(), 2);
  OpenPage();
  f.Frames(1);
  EXPECT_EQ(Handler().PageName, "NoSelected");
  ExpectOpen(nullptr);
  EXPECT_EQ(Part("RoofMount/Roof").mesh, content::RoofMeshes()[2]);
  // "Egzoz" comes twice in a row: a second click on the open category must apply the tuning again
  // and leave the panel open, not toggle it shut.
  const char* order[] = {"Wheels", "Skin", "BodyColor", "Egzoz", "Egzoz", "Suspension", "Spoiler", "Roof", "Hood",
                         "WheelColor"};
  // The click re-applies at once: a part that the opened shop does not manage shows it.
  for (const char* category : order) {
    // The rim colour serves as the witness for every category but its own. The WheelColor shop
    // manages the rims itself, so the exhaust is watched in that round.
    const bool rimColour = std::string(category) == "WheelColor";
    const char* key = rimColour ? "SELECTEGZOZ_" : "SELECTEWHEELCOLOR_";
    // The value is changed after the page has opened, and the part is checked before any frame
    // runs, so the click itself must have applied it.
    SetInt(key + S(), 3);
    // An open shop sets this flag to 1; starting each round from 0 keeps its result from depending
    // on the shop opened before.
    SetInt("InShop", 0);
    Tap(kPage + "CategoryPanel/" + category);
    EXPECT_EQ(Handler().PageName, category);
    if (rimColour)
      EXPECT_EQ(Part("ExhaustMount/Exhaust").mesh, content::ExhaustMeshes()[3]);
    else
      EXPECT_EQ(Part("Wheel_FL/Rim").sharedMaterial(), content::Tuning().colors[3]) << category;
    SetInt(key + S(), 0);
    // The page name changes with the click, but button colours and panels are checked only after a
    // frame has run.
    f.Frames(1);
    ExpectOpen(category);
  }
}

TEST_F(Categories, APageOperationFromOutsideLastsOneFrame) {
  Build();
  OpenPage();
  OpenCategory("Roof");
  // Called directly, with no button tapped, this closes the category at once. The next frame shows
  // the roof again, since the page goes by its current category.
  Handler().Logos_();
  ExpectOpen(nullptr);
  f.Frames(1);
  ExpectOpen("Roof");
  // No category has this name, so after a frame no button is green and no panel is open.
  Handler().PageName = "Glass";
  f.Frames(1);
  ExpectOpen(nullptr);
}

TEST_F(Categories, LightAndLogoButtonsOpenTheirShopsAndCloseTheCategory) {
  Build();
  OpenPage();
  OpenCategory("Spoiler");
  Tap(kPage + "CategoryPanel/RearLightButton");
  f.Frames(1);
  ExpectOpen(nullptr);
  EXPECT_TRUE(Object(kPage + "RearLightEvent").activeSelf());
  EXPECT_EQ(Int("InShop"), 1);
  Tap(kPage + "CategoryPanel/LogosBTN");
  // No frame runs between the tap and this check: the logo button itself must hide the rear light
  // panel.
  EXPECT_FALSE(Object(kPage + "RearLightEvent").activeSelf());
  // This asks for the whole chain of parents, so it also proves that the LogosEvent panel around
  // the shop is shown.
  EXPECT_TRUE(Object(kPage + "LogosEvent/SideLogoPurchase").activeInHierarchy());
  EXPECT_EQ(Int("InShop"), 1);
  OpenCategory("Roof");
  EXPECT_FALSE(Object(kPage + "LogosEvent").activeSelf());
  ExpectOpen("Roof");
  EXPECT_EQ(Int("InShop"), 1);
}

}  // namespace
}  // namespace tuning_test
