// The part shops as a player uses them: first opening, preview, buy, equip, labels and
// the click sound, on the real tuning page over a showroom car.
#include "engine/audio/audio_source.h"
#include "scenes/content/vehicle_roster.h"
#include "tuning_rig.h"

namespace tuning_test {
namespace {

using namespace game::shop_texts;

class PartShops : public TuningRig {};

// Relative to kPage; a widget name such as "Icons2", "Buy2" or "FinalBuy" is appended to it.
const std::string kRoof = "RoofEvent/RoofPurchase/";

TEST_F(PartShops, FirstOpeningOwnsAndEquipsItemZeroAndLabelsTheRest) {
  Build();
  OpenPage();
  OpenCategory("Roof");
  // Build stores none of these keys, so it is the opening of the shop that writes them. Each key
  // is a prefix followed by the scrambled car name, while InShop below is one flag for all cars.
  EXPECT_EQ(Int("FIRST_ROOF" + S()), 1);
  EXPECT_EQ(Int("SELECTROOF_" + S()), 0);
  EXPECT_EQ(Int("ROOF_0" + S()), 1);
  EXPECT_EQ(Label(kPage + kRoof + "Buy0"), kEquipped);
  for (int i = 1; i < 4; ++i) EXPECT_EQ(Label(kPage + kRoof + "Buy" + std::to_string(i)), "700") << i;
  // Item 0 is already equipped, yet the large button still offers to equip it; only the small
  // label under the item tells the two states apart.
  EXPECT_EQ(Label(kPage + kRoof + "FinalBuy"), kEquip);
  EXPECT_EQ(Int("InShop"), 1);
}

// Balances are text because the store keeps the coins as a scrambled string, and the test compares
// them in that form.
struct BuyCase {
  const char* coins;
  const char* after;
  bool bought;
};
class RoofPurchase : public TuningRig, public ::testing::WithParamInterface<BuyCase> {};

TEST_P(RoofPurchase, BuysItemTwoWithExactlyItsPriceAndNothingWhenOneCoinShort) {
  const BuyCase& c = GetParam();
  Build(c.coins);
  OpenPage();
  OpenCategory("Roof");
  Tap(kPage + kRoof + "Icons2");
  // The tap on the icon alone changes the mesh, in both cases, before the balance matters.
  EXPECT_EQ(Part("RoofMount/Roof").mesh, content::RoofMeshes()[2]);  // the preview
  EXPECT_EQ(Label(kPage + kRoof + "FinalBuy"), kBuy);
  Tap(kPage + kRoof + "FinalBuy");
  // Roof 2 costs 700: a balance of 700 falls to 0, and 699 stays 699 because a refused purchase
  // takes nothing.
  EXPECT_EQ(Coins(), c.after);
  EXPECT_EQ(Int("ROOF_2" + S()), c.bought ? 1 : 0);
  EXPECT_EQ(Int("SELECTROOF_" + S()), c.bought ? 2 : 0);
  auto* sound = Object(kPage + "RoofEvent/RoofPurchase").GetComponent<engine::AudioSource>();
  // A refused purchase may leave the shop with a silent source or with none at all; a successful
  // one needs a source that is playing.
  EXPECT_EQ(sound != nullptr && sound->isPlaying(), c.bought);
  EXPECT_EQ(Part("RoofMount/Roof").mesh, content::RoofMeshes()[2]);  // bought, or still previewed
  EXPECT_EQ(Label(kPage + kRoof + "Buy2"), c.bought ? kEquipped : "700");
  // Only one item is equipped at a time, so buying item 2 turns item 0 from equipped into merely
  // owned.
  EXPECT_EQ(Label(kPage + kRoof + "Buy0"), c.bought ? kOwned : kEquipped);
  EXPECT_EQ(Label(kPage + kRoof + "FinalBuy"), c.bought ? kEquip : kBuy);
}

INSTANTIATE_TEST_SUITE_P(Balances, RoofPurchase,
                         ::testing::Values(BuyCase{"700", "0", true}, BuyCase{"699", "699", false}));

TEST_F(PartShops, EquippingAnOwnedItemIsFreeAndEveryClickPlaysOnTheOneAudioSource) {
  Build("5000");
  // With the first opening marked as done and items 0 and 3 owned before the page opens, every tap
  // on the final button below is an equip and never a sale.
  SetInt("FIRST_SPOILER" + S(), 1);
  SetInt("SPOILER_0" + S(), 1);
  SetInt("SPOILER_3" + S(), 1);
  OpenPage();
  OpenCategory("Spoiler");
  const std::string shop = kPage + "SpoilerEvent/SpoilerPurchase/";
  for (int round = 0; round < 3; ++round) {
    // Rounds 0 and 2 pick item 3 and round 1 picks item 0, so the selection really changes each
    // time and ends at 3.
    Tap(shop + (round % 2 ? "Icons0" : "Icons3"));
    Tap(shop + "FinalBuy");
  }
  EXPECT_EQ(Coins(), "5000");
  EXPECT_EQ(Int("SELECTSPOILER_" + S()), 3);
  EXPECT_EQ(Part("SpoilerMount/Spoiler").mesh, content::SpoilerMeshes()[3]);
  std::vector<engine::AudioSource*> sources;
  Object(kPage + "SpoilerEvent/SpoilerPurchase").GetComponentsInChildren(sources);
  // Three equips must still leave one source under the shop; a source added for each click would
  // show up here as a larger count.
  ASSERT_EQ(sources.size(), 1u);
  EXPECT_TRUE(sources[0]->isPlaying());
  EXPECT_EQ(sources[0]->clip(), content::PurchaseChime());
}

TEST_F(PartShops, HoodPreviewScalesTheLargeHoodOnly) {
  Build();
  OpenPage();
  OpenCategory("Hood");
  const std::string shop = kPage + "HoodEvent/HoodPurchase/";
  // Indexed by item: hood 1 is the large one at 2.7, its neighbours stay at 1.
  const float scales[] = {1, 2.7f, 1};
  // This order leaves the large hood once for a lower item and once for a higher one, so a scale
  // that is set but not put back fails in either direction.
  for (int item : {1, 0, 1, 2}) {
    Tap(shop + "Icons" + std::to_string(item));
    EXPECT_FLOAT_EQ(Object(kCarRoot + "HoodMount/Hood").localScale().y, scales[item]) << item;
    EXPECT_EQ(Part("HoodMount/Hood").mesh, content::HoodMeshes()[item]) << item;
  }
}

TEST_F(PartShops, BodyColourPreviewPaintsBodySpoilerRoofAndHood) {
  Build();
  OpenPage();
  OpenCategory("BodyColor");
  Tap(kPage + "BodyColorEvent/BodyColorPurchase/Icons4");
  for (const char* part : {"Body", "SpoilerMount/Spoiler", "RoofMount/Roof", "HoodMount/Hood"})
    EXPECT_EQ(Part(part).sharedMaterial(), content::Tuning().colors[4]) << part;
  // Build starts with 2000 coins by default and the test ends with 1700, so colour 4 costs 300.
  // The previews before this tap cost nothing.
  Tap(kPage + "BodyColorEvent/BodyColorPurchase/FinalBuy");
  EXPECT_EQ(Int("SELECTCOLOR_" + S()), 4);
  EXPECT_EQ(Coins(), "1700");
}

TEST_F(PartShops, SkinBoughtThenSkinZeroGivesTheBodyItsColourBack) {
  Build("9000");
  // A stored colour other than 0 makes the last check meaningful: the body must return to the
  // saved colour 6, not to the first in the list.
  SetInt("SELECTCOLOR_" + S(), 6);
  OpenPage();
  OpenCategory("Skin");
  const std::string shop = kPage + "SkinEvent/SkinPurchase/";
  Tap(shop + "Icons2");
  Tap(shop + "FinalBuy");
  // Both keys take the index of the skin, 2 here, and both must go back to 0 when skin 0 is
  // equipped below.
  EXPECT_EQ(Int("SkinOn" + S()), 2);
  EXPECT_EQ(Int("SELECTSKIN_" + S()), 2);
  EXPECT_EQ(Part("Body").sharedMaterial(), content::Tuning().skins[2]);
  Tap(shop + "Icons0");
  EXPECT_EQ(Part("Body").sharedMaterial(), content::Tuning().skins[2]);  // skin 0 previews nothing
  Tap(shop + "FinalBuy");
  EXPECT_EQ(Int("SkinOn" + S()), 0);
  EXPECT_EQ(Int("SELECTSKIN_" + S()), 0);
  EXPECT_EQ(Part("Body").sharedMaterial(), content::Tuning().colors[6]);
}

TEST_F(PartShops, SuspensionShopPricesEachItemAndSetsTheWheelsTravel) {
  Build("5000");
  OpenPage();
  OpenCategory("Suspension");
  const std::string shop = kPage + "SuspensionEvent/KafKhabPurchase/";
  // Prices come from the item tables instead of being written out, so a change of price there does
  // not break this test.
  const auto& prices = content::Tuning().suspensionPrices;
  for (int i = 1; i < 4; ++i) EXPECT_EQ(Label(shop + "Buy" + std::to_string(i)), std::to_string(prices[i]));
  // Two purchases in a row: the balance is checked after the first, and what remains must cover
  // the second. Ending on item 2 shows that the later choice replaces the earlier one.
  Tap(shop + "Icons3");
  Tap(shop + "FinalBuy");
  EXPECT_EQ(Coins(), std::to_string(5000 - prices[3]));
  Tap(shop + "Icons2");
  Tap(shop + "FinalBuy");
  EXPECT_EQ(Int("SELECTSUSPENSION_" + S()), 2);
  // The travel is read from the wheels themselves. 0.45 belongs to item 2; item 3, bought first,
  // would give 0.55.
  for (auto* wheel : f.scene().FindAllWithTag("SPORT_SUSPENSION"))
    EXPECT_FLOAT_EQ(game::SuspensionDistanceOf(*wheel), 0.45f) << wheel->name();
  EXPECT_EQ(Label(shop + "FinalText"), content::Tuning().suspensionNames[2]);
}

TEST_F(PartShops, TwoCarsKeepSeparateTuning) {
  Build("5000");
  OpenPage();
  OpenCategory("Roof");
  Tap(kPage + kRoof + "Icons1");
  Tap(kPage + kRoof + "FinalBuy");
  EXPECT_EQ(Int("ROOF_1" + S()), 1);
  const std::string second = content::VehicleRoster()[1].keyName;
  // The car is switched in the store while the roof shop is open, and one frame is enough for its
  // labels to follow.
  f.SetScrambled("CarName", second);
  f.Frames(1);
  EXPECT_EQ(Label(kPage + kRoof + "Buy1"), "700");
  EXPECT_EQ(Label(kPage + kRoof + "FinalBuy"), kBuy);  // a car the shop never opened for
  // The keys end in the scrambled name of their car, so roof 1 bought for the first car leaves the
  // second car's entry at 0.
  EXPECT_EQ(Int("ROOF_1" + game::Scramble(second)), 0);
}

// A "CarName" that names no car of the roster: the shop and the car's look go by the
// selected car, and when no car is selected either, nothing is sold.
class HostileCarName : public TuningRig {
 protected:
  const std::string hostile = "NOSUCHCAR";
  const std::string selected = content::VehicleRoster()[0].keyName;

  // Buys roof 1 with 5,000 coins under that "CarName"; how often the log told of it.
  int BuyRoofOne(int selection) {
    SetInt("SELECTCARNM_", selection);
    // The capture starts before Build so that lines logged while the scene starts are counted too.
    testing_support::LogCapture log;
    Build("5000", hostile);
    OpenPage();
    OpenCategory("Roof");
    Tap(kPage + kRoof + "Icons1");
    Tap(kPage + kRoof + "FinalBuy");
    f.Frames(3);
    EXPECT_EQ(KeysOf(hostile), 0) << "something was kept for a car that does not exist";
    int told = 0;
    // Each matching line adds one. The callers expect 1 or 2 although several frames run, so a
    // message repeated every frame would exceed the limit.
    for (const auto& line : log.lines) told += line.find("\"CarName\" holds \"NOSUCHCAR\"") != std::string::npos;
    return told;
  }
  int KeysOf(const std::string& car) {
    int count = 0;
    // Matching on the ending finds entries for this car under any prefix, so the count also
    // catches keys that no test names.
    for (const auto& e : f.prefs().Entries()) count += e.key.ends_with(game::Scramble(car));
    return count;
  }
};

TEST_F(HostileCarName, IsTheSelectedCarsKeyLoggedOnce) {
  // Selection 0 is the first car of the roster, the one whose key name is held in the fixture.
  // Roof 1 costs 700, which takes 5000 down to 4300.
  const int told = BuyRoofOne(0);
  EXPECT_EQ(Coins(), "4300");
  EXPECT_EQ(Int("ROOF_1" + game::Scramble(selected)), 1);
  EXPECT_EQ(Int("SELECTROOF_" + game::Scramble(selected)), 1);
  // Away from the shop the car wears what the shop sold it.
  OpenCategory("BodyColor");
  EXPECT_EQ(Part("RoofMount/Roof").mesh, content::RoofMeshes()[1]);
  EXPECT_GE(told, 1);
  EXPECT_LE(told, 2) << "once by the shop and once by the car's applier, not every frame";
}

TEST_F(HostileCarName, WithNoCarSelectedEitherSellsNothing) {
  // 99 stands for a selection that matches no car, so neither key gives the shop a car to sell to:
  // the coins stay and no entry is written.
  const int told = BuyRoofOne(99);
  EXPECT_EQ(Coins(), "5000");
  EXPECT_EQ(KeysOf(selected), 0);
  EXPECT_GE(told, 1);
  EXPECT_LE(told, 2);
}

TEST_F(PartShops, LightAndLogoShopsPutTheirTextureOnThePartsOwnMaterial) {
  Build("5000");
  OpenPage();
  Tap(kPage + "CategoryPanel/FrontLightButton");
  f.Frames(1);
  Tap(kPage + "FrontLightEvent/FrontLightPurchase/Icons2");
  // The texture is read through the part's renderer, so the check covers what the car shows and
  // not just what was stored.
  EXPECT_EQ(Part("FrontLights").sharedMaterial()->mainTexture, content::Tuning().frontLights[2]);
  EXPECT_EQ(Int("InShop"), 1);
  Tap(kPage + "CategoryPanel/LogosBTN");
  f.Frames(1);
  Tap(kPage + "LogosEvent/GlassLogoRTab");
  Tap(kPage + "LogosEvent/GlassLogoRPurchase/Icons3");
  EXPECT_EQ(Part("RightGlassLogo").sharedMaterial()->mainTexture, content::Tuning().logoIcons[3]->texture);
  // If the two glass logos shared one material, a texture put on the right one would appear on the
  // left as well.
  EXPECT_NE(Part("LeftGlassLogo").sharedMaterial()->mainTexture, content::Tuning().logoIcons[3]->texture);
  EXPECT_EQ(Int("InShop"), 1);
}

}  // namespace
}  // namespace tuning_test
