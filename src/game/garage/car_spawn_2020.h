#pragma once
// The showroom: the player steps through the car models one at a time, sees each car's
// logo, name and ratings, buys a car with coins and selects the car to drive. Its only
// outputs are store entries: ownership ("CARNM_" + key name), the selection
// ("SELECTCARNM_", "CarName") and the balance. Cars 0 to 7 are always owned.
//
// The lists are the roster, all of one length, and the index into them is the car
// index everywhere. A stored selection outside the lists (a stale or edited store)
// shows car 0 and is logged once; it is not written back until the player selects.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/ref.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/save/scrambled_prefs.h"
#include "kits/toast.h"

namespace game {

class CarSpawn2020 : public engine::Component {
 public:
  // The height a car model is put at when it is browsed away from.
  static constexpr float kLiftHeight = 1.47f;
  static constexpr int kAlwaysOwned = 8;

  engine::Ref<kits::Toast> Toast;
  engine::Ref<ScrambledPrefs> prefs;
  engine::Ref<engine::Button> Next;
  engine::Ref<engine::Button> Prev;
  engine::Ref<engine::Image> CarLogo;
  engine::Ref<engine::Text> CarName;
  std::vector<engine::Ref<engine::GameObject>> Cars;
  std::vector<std::shared_ptr<engine::Sprite>> CarsLogo;
  std::vector<std::string> CarsNamePrefs;
  int32_t IndexCars = 0;
  engine::Ref<engine::Button> BUY;
  std::vector<int32_t> Tires;
  std::vector<float> Motors;
  std::vector<float> Speeds;
  engine::Ref<engine::Slider> Motor;
  engine::Ref<engine::Slider> Speed;
  engine::Ref<engine::Text> MotorTXT;
  engine::Ref<engine::Text> SpeedTXT;

  // Selects the car when it is owned; otherwise buys it (and selects it) when the
  // balance covers its price, or shows the toast.
  void ChangeCar(int32_t index);
  void NextCar();
  void PrevCar();
  // Shows the logo and name of that car.
  void NL(int32_t index);

  void Describe(engine::Fields& fields) const override;

 protected:
  void OnCreated() override;
  void OnFrame() override;

 private:
  int carCount() const { return static_cast<int>(Cars.size()); }
  bool InRoster(int32_t index) const { return index >= 0 && index < carCount(); }
  bool Owned(int32_t index) const;
  void Step(int direction);
};

// The general text form of a rating: as many digits as it needs ("7", "6.5").
std::string RatingText(float value);

}  // namespace game
