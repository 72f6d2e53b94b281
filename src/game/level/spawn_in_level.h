#pragma once
// Puts the car the player selected in the garage into the level, when created: "AD" = 0
// (a new level may pay an advert again), then the template at the stored index of "SELECTCARNM_"
// at `point`'s place and heading.
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"
#include "game/level/car_template.h"

namespace game {

class ScrambledPrefs;

class SpawnInLevel : public engine::Component {
 public:
  engine::Ref<game::ScrambledPrefs> prefs;
  std::vector<CarTemplate> Cars;
  int ID = 0;
  engine::Ref<engine::GameObject> point;

  engine::GameObject* spawned() const { return spawned_.get(); }
  void Describe(engine::Fields& fields) const override;

 protected:
  void OnCreated() override;

 private:
  engine::Ref<engine::GameObject> spawned_;
};

}  // namespace game
