#pragma once
// The fuel display and the refuel on the spot. Each frame: the refuel button is
// clickable exactly when the balance is at least 400; from 0.4 s of game time after
// creation the fuel icon blinks below 10 units and the empty-tank panel shows exactly
// at 0. Its refuel pays 400, fills the player's tank to 100 and starts the engine; it
// checks the balance itself, so a late click never spends coins the player lacks.
// So that a dry tank is never the end of the game, the panel also offers a free rescue
// while the balance is below the price: 10 units and the engine started, once each time
// the level is opened (enough to reach a yard and earn the price with a job).
#include "engine/ref.h"
#include "engine/ui/button.h"
#include "game/save/scrambled_prefs.h"
#include "kits/vehicle/vehicle_scene_manager.h"

namespace game {

inline constexpr int32_t kRefuelPrice = 400;
inline constexpr float kFullTank = 100;
inline constexpr float kLowFuel = 10;
inline constexpr float kRescueFuel = 10;

class FuelManager : public engine::Component {
 public:
  static constexpr double kDisplayDelay = 0.4;  // seconds of game time

  engine::Ref<ScrambledPrefs> prefs;
  engine::Ref<engine::GameObject> FuelEmpty;
  bool A = false;
  engine::Ref<engine::Button> FB;
  engine::Ref<engine::GameObject> FuelIcon;
  engine::Ref<engine::Button> RescueBTN;  // on the empty-tank panel, shown while it is offered

  // The scene's vehicle keeper (found, or made when the scene has none).
  static vehicle::VehicleSceneManager& Instance(engine::Scene& scene) {
    return vehicle::VehicleSceneManager::Instance(scene);
  }
  void RefuelOnTheSpot();
  void Rescue();

  void Describe(engine::Fields& fields) const override {
    fields.Add("A", A);
    fields.Add("rescued", rescued_);
  }

 protected:
  void OnCreated() override;
  void OnFrame() override;

 private:
  engine::Sequence ArmDisplay();

  bool rescued_ = false;  // this visit's free rescue has been taken
  float refuelBesideRescueX_ = 0;  // the refuel button's place while the rescue is shown
};

}  // namespace game
