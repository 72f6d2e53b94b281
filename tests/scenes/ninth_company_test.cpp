// The freight companies are one table: a level built from a table with a ninth company
// (one row more, its yard on a free block at the edge of the grid) has that company's
// yard, pickup and delivery zones, its place on the job board, in its lists and in the
// other companies' lists, and its label on the full map, and its cargo jobs run like the
// others'.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/engine.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene.h"
#include "engine/ui/text.h"
#include "game/cargo/get_bar.h"
#include "game/cargo/menu_bar.h"
#include "game/cargo/red_bar.h"
#include "game/cargo/send_bar.h"
#include "game/save/save_keys.h"
#include "scenes/city/companies.h"
#include "scenes/city_level_scene.h"
#include "scenes/scene_catalog.h"

namespace {

constexpr const char* kNinthCity = "NinthCompanyCity";

scenes::city::CompanyTable NineCompanies() {
  scenes::city::CompanyTable table = scenes::city::CityCompanies();
  table.push_back({{"Kerrow", "K", "Kerrow Freight"}, 0, 2, 270, 0x5A7D1E});
  return table;
}

class NinthCompanyRun {
 public:
  NinthCompanyRun() : engine(std::make_unique<engine::HeadlessPlatform>(), nullptr, 3) {
    scenes::RegisterAll(engine.scenes());
    engine.scenes().Register(kNinthCity, [](engine::SceneRecipe& recipe) {
      scenes::DeclareCityLevel(recipe, NineCompanies());
    });
    engine.prefs().SetString(game::keys::kMode, game::keys::kModeCity);
    engine.scenes().LoadNow(kNinthCity);
    Frames(1);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(1.0 / 60);
  }
  engine::Scene& scene() { return *engine.scene(); }
  game::MenuBar& board() { return *scene().Find("MenuBar")->GetComponent<game::MenuBar>(); }
  engine::Engine engine;
};

bool Holds(const game::MenuBar::ObjectList& list, const engine::GameObject* object) {
  return std::any_of(list.begin(), list.end(), [&](const auto& ref) { return ref.get() == object; });
}

TEST(NinthCompany, OneRowMoreGivesItAYardZonesAndItsPlaceOnTheBoard) {
  NinthCompanyRun run;
  ASSERT_EQ(run.scene().name(), kNinthCity);
  engine::GameObject* yard = run.scene().Find("Kerrow");
  ASSERT_NE(yard, nullptr);
  EXPECT_EQ(yard->tag(), "Yard");
  EXPECT_EQ(run.scene().FindAllWithTag("Yard").size(), 9u);

  engine::GameObject* pickup = run.scene().Find("Kerrow/SendBar");
  ASSERT_NE(pickup, nullptr);
  ASSERT_NE(pickup->GetComponent<game::SendBar>(), nullptr);
  EXPECT_EQ(pickup->GetComponent<game::SendBar>()->InPlaceName, "Kerrow");
  engine::GameObject* drop = run.scene().Find("Kerrow/K");
  ASSERT_NE(drop, nullptr);
  EXPECT_NE(drop->GetComponent<game::GetBar>(), nullptr);
  EXPECT_FALSE(drop->activeSelf());

  game::MenuBar& board = run.board();
  ASSERT_EQ(board.Companies.size(), 9u);
  EXPECT_STREQ(board.Companies.back().company.placeName, "Kerrow");
  EXPECT_TRUE(Holds(board.Green, pickup));
  const game::MenuBar::ObjectList* own = board.DestinationList("Kerrow");
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->size(), 8u) << "every other company";
  EXPECT_FALSE(Holds(*own, drop));
  for (const auto& route : board.Companies) {
    if (std::string(route.company.placeName) == "Kerrow") continue;
    EXPECT_TRUE(Holds(route.destinations, drop)) << route.company.placeName << " sends cargo to Kerrow";
  }
  auto* delivery = run.scene().FindComponents<game::RedBar>(true).front();
  EXPECT_TRUE(Holds(delivery->Red, drop));
  EXPECT_TRUE(Holds(delivery->Green, pickup));

  // The full map names the new yard too.
  engine::GameObject* label = run.scene().Find("MapLabel_Kerrow");
  ASSERT_NE(label, nullptr);
  engine::Text* text = label->GetComponentInChildren<engine::Text>(true);
  ASSERT_NE(text, nullptr);
  EXPECT_NE(text->text.find("Kerrow"), std::string::npos) << text->text;
}

// The truck rolls into the new yard: the board opens at Kerrow; a cargo shows the drawn
// entry of Kerrow's list and the board names it. From another yard, a job drawn to
// Kerrow shows Kerrow's zone under its code and name.
TEST(NinthCompany, ItsJobsRunLikeTheOthers) {
  NinthCompanyRun run;
  engine::GameObject* player = run.scene().FindWithTag("_PLAYER");
  ASSERT_NE(player, nullptr);
  engine::GameObject* pickup = run.scene().Find("Kerrow/SendBar");
  ASSERT_NE(pickup, nullptr);
  player->GetComponent<engine::Rigidbody>()->Teleport(pickup->position(), pickup->rotation());
  run.Frames(3);
  game::MenuBar& board = run.board();
  ASSERT_TRUE(board.MenuUi->activeSelf()) << "the board opens in the new yard";
  EXPECT_EQ(board.Place->PlaceName, "Kerrow");
  EXPECT_EQ(run.engine.time().timeScale, 0.0f);

  const int drawn = run.engine.prefs().GetInt(game::keys::kDestination);
  board.Bar1->Click();
  engine::GameObject* destination = (*board.DestinationList("Kerrow"))[static_cast<std::size_t>(drawn)].get();
  ASSERT_NE(destination, nullptr);
  EXPECT_TRUE(destination->activeSelf());
  run.Frames(1);
  run.engine.drawList();
  EXPECT_EQ(board.Neshan->text, destination->name());

  // Kerrow as a destination: Torvin's list holds it last (the table's order).
  const game::MenuBar::ObjectList& torvin = *board.DestinationList("Torvin");
  ASSERT_EQ(torvin.back()->name(), "K");
  board.Place->PlaceName = "Torvin";
  run.engine.prefs().SetInt(game::keys::kDestination, static_cast<int>(torvin.size()) - 1);
  run.Frames(1);
  run.engine.drawList();
  EXPECT_EQ(board.Neshan->text, "K");
  EXPECT_EQ(board.NeshanFarsi->text, "Kerrow Freight");
}

}  // namespace
