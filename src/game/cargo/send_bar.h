#pragma once
// The pickup zone of a company yard. The player's car ("CarBody") entering it draws the
// job's destination (0 to 6 into "RandBar"), tells the place holder which yard this is,
// opens the job board and pauses the game; leaving it closes the board and resumes.
#include <string>

#include "engine/ref.h"
#include "game/cargo/place_name_controller.h"
#include "game/save/scrambled_prefs.h"

namespace game {

class SendBar : public engine::Component {
 public:
  engine::Ref<ScrambledPrefs> prefs;
  engine::Ref<PlaceNameController> Place;
  std::string InPlaceName;
  engine::Ref<engine::GameObject> SendUI;

  void Describe(engine::Fields& fields) const override { fields.Add("InPlaceName", InPlaceName); }

 protected:
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
};

// The tag of the player's car body, the only body the job and fuel zones answer.
inline constexpr const char* kCarBodyTag = "CarBody";
bool IsPlayerCarBody(const engine::Collider& collider);

}  // namespace game
