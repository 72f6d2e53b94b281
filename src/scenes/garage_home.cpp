/*
 * Puts the showroom's controls on the home page and hands them to one CarSpawn2020 component,
 * along with the save store and the roster's data. The home page and the toast are looked up
 * first, so a missing one fails the stage before anything is created. The roster is then copied
 * into parallel lists, in which one index stands for one car.
 */
#include "scenes/garage_home.h"

#include "engine/require.h"
#include "game/garage/car_spawn_2020.h"
#include "game/save/scrambled_prefs.h"
#include "kits/toast.h"
#include "scenes/content/vehicle_roster.h"
#include "scenes/ui_kit.h"

namespace scenes {
namespace {

// Makes one caption, bar and number at height y. The number's label is the return value and the
// bar comes back through the slider reference, since the caller stores both. The rows at 54 and 88
// are 34 apart, which leaves 4 between their 30-high labels.
engine::Text& RatingRow(engine::Scene& scene, engine::GameObject& panel, const char* caption, const char* bar,
                        const char* number, float y, engine::Slider*& slider) {
  MakeLabel(scene, panel, std::string(bar) + "Caption", caption, At(0, 0, 150, y, 110, 30), 20, palette::kMuted,
            engine::TextAlign::Left);
  slider = &MakeBar(scene, panel, bar, At(0, 0, 262, y + 8, 240, 16), 0, content::kRatingMax);
  return MakeLabel(scene, panel, number, "", At(0, 0, 512, y, 60, 30), 22, palette::kText, engine::TextAlign::Left);
}

}  // namespace

engine::StageEnd BuildShowroomControls(engine::Scene& scene, game::ScrambledPrefs* prefs, engine::GameObject& cars) {
  auto found = engine::Require(scene, "HOME_UI");
  if (!found) return found.failure();
  engine::GameObject& home = **found;
  auto toastFound = engine::RequireComponent<kits::Toast>(engine::Require(scene, "Toast"), "toast");
  if (!toastFound) return toastFound.failure();
  kits::Toast* toast = *toastFound;
  auto& spawn = scene.CreateObject("CarSpawn2020").AddComponent<game::CarSpawn2020>();
  toast->ToastText = "Not enough coins for this car";
  spawn.Toast = toast;
  spawn.prefs = prefs;

  spawn.Prev = &MakeButton(scene, home, "Prev", "<", At(0, 0.5f, 460, -30, 76, 120), palette::kPanelDark, 48);
  spawn.Next = &MakeButton(scene, home, "Next", ">", At(1, 0.5f, -30, -30, 76, 120), palette::kPanelDark, 48);

  auto& info = MakePanel(scene, home, "CarInfo", At(1, 1, -30, -30, 790, 128), palette::kPanelDark);
  auto& logo = MakePanel(scene, info, "CarLogo", At(0, 0.5f, 18, 0, 110, 110), {1, 1, 1, 1});
  spawn.CarLogo = logo.GetComponent<engine::Image>();
  spawn.CarName = &MakeLabel(scene, info, "CarName", "", At(0, 0, 150, 10, 420, 40), 30, palette::kText,
                             engine::TextAlign::Left);
  spawn.CarName->bold = true;
  engine::Slider *motor = nullptr, *speed = nullptr;
  spawn.MotorTXT = &RatingRow(scene, info, "MOTOR", "Motor", "MotorTXT", 54, motor);
  spawn.SpeedTXT = &RatingRow(scene, info, "SPEED", "Speed", "SpeedTXT", 88, speed);
  spawn.Motor = motor;
  spawn.Speed = speed;
  spawn.BUY = &MakeButton(scene, info, "BUY", "", At(1, 0.5f, -18, 0, 190, 84), palette::kAccent, 30);
  // This relies on MakeButton giving the button a text child even when the caption is empty.
  InDisplayFont(*engine::FirstChildText(spawn.BUY->gameObject()), 16);

  const auto& roster = content::VehicleRoster();
  for (std::size_t i = 0; i < roster.size(); ++i) {
    // Child i must be the car of roster entry i, so cars needs at least roster.size() children, in
    // the roster's order.
    spawn.Cars.emplace_back(cars.children()[i]);
    spawn.CarsLogo.push_back(content::RosterLogo(scene.engine(), static_cast<int>(i)));
    spawn.CarsNamePrefs.push_back(roster[i].keyName);
    // Tires takes the price, whatever its name suggests.
    spawn.Tires.push_back(roster[i].price);
    spawn.Motors.push_back(roster[i].motor);
    spawn.Speeds.push_back(roster[i].speed);
  }
  return std::nullopt;
}

}  // namespace scenes
