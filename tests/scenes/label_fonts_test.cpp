// Which labels of the real scenes are set in the display font: those that show the game's
// Persian texts, and only those. Latin labels (our own English texts, destination codes,
// the resolution, names of cars) keep the Latin font.
#include <gtest/gtest.h>

#include <string>

#include "app/object_lookup.h"
#include "engine/engine.h"
#include "engine/scene.h"
#include "engine/ui/text.h"
#include "game/save/save_keys.h"
#include "scenes/scene_catalog.h"
#include "scenes/scene_names.h"

namespace {

// Loads the garage and then the city into one headless engine, and in each looks up a list of
// labels by name or path and compares the font of its text component with the expected one. One
// frame runs after each load before the labels are read. The lists pair Display and Latin labels
// from the same panels, so a font set for a whole panel would not pass.
struct Want {
  const char* label;
  engine::TextFont font;
};

constexpr auto kDisplay = engine::TextFont::Display;
constexpr auto kLatin = engine::TextFont::Latin;

// A missing object or text component ends only this call, since a fatal assertion returns from the
// function it stands in; the rest of that list goes unchecked, but the test goes on to the next
// scene. A wrong font is not fatal, so one run reports every mismatch, with the text the label
// shows.
void ExpectFonts(engine::Scene& scene, std::initializer_list<Want> wants) {
  for (const Want& w : wants) {
    engine::GameObject* object = app::FindObject(scene, w.label);
    ASSERT_NE(object, nullptr) << w.label;
    auto* text = object->GetComponent<engine::Text>();
    ASSERT_NE(text, nullptr) << w.label;
    EXPECT_EQ(text->font, w.font) << w.label << " \"" << text->text << "\"";
  }
}

TEST(LabelFonts, PersianTextsAreInTheDisplayFontAndTheRestLatin) {
  engine::Engine engine(std::make_unique<engine::HeadlessPlatform>(), nullptr, 5);
  scenes::RegisterAll(engine.scenes());
  engine.scenes().LoadNow(scenes::kGarage);
  engine.Frame(1.0 / 60);
  ASSERT_EQ(engine.scene()->name(), scenes::kGarage);
  ExpectFonts(*engine.scene(),
              {{"BUY/BUYLabel", kDisplay},
               {"RoofPurchase/Buy0/Buy0Label", kDisplay},
               {"BodyColorPurchase/Buy3/Buy3Label", kDisplay},
               {"RoofPurchase/FinalBuy/FinalBuyLabel", kDisplay},
               {"SideLogoPurchase/FinalBuy/FinalBuyLabel", kDisplay},
               {"GraphicText", kDisplay},
               {"FarText", kDisplay},
               {"TrafficText", kDisplay},
               {"ControlTypeText", kDisplay},
               {"ResulationText", kLatin},
               {"CarName", kLatin},
               {"HOME_UI/CoinPanel/TXT", kLatin},
               {"StartBTN/StartBTNLabel", kLatin},
               {"RoofPurchase/Icons0/Icons0Label", kLatin},
               {"RoofPurchaseTitle", kLatin}});

  // The mode is stored before the load, so that the level comes up in city mode.
  engine.prefs().SetString(game::keys::kMode, game::keys::kModeCity);
  engine.scenes().LoadNow(scenes::kCityLevel);
  engine.Frame(1.0 / 60);
  ASSERT_EQ(engine.scene()->name(), scenes::kCityLevel);
  // Paths are needed where a name occurs twice, such as Neshan under both MenuUi and Etelaat. Bar3
  // holds both fonts: its own label is Display, the LockText inside it Latin.
  ExpectFonts(*engine.scene(),
              {{"MenuUi/Bar1/Bar1Label", kLatin},
               {"MenuUi/Bar3/Bar3Label", kDisplay},
               {"MenuUi/Bar8/Bar8Label", kDisplay},
               {"MenuUi/Bar3/Lock3/LockText", kLatin},
               {"MenuUi/NeshanFarsi", kDisplay},
               {"MenuUi/Neshan", kLatin},
               {"Etelaat/NeshanFarsi", kDisplay},
               {"Etelaat/Neshan", kLatin},
               {"AdMsg/AdMessage", kDisplay},
               {"AdMsg/AdMsgClose/AdMsgCloseLabel", kLatin},
               {"RedUi/RedTitle", kLatin},
               {"ChargeFuelUI/StationPrice", kLatin},
               {"LevelCanvas/HUD/CoinPanel/TXT", kLatin},
               {"MusicName", kLatin}});
}

}  // namespace
