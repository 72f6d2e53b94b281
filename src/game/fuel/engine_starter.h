#pragma once
// The engine start: its on-screen button and the E key start the player's engine when it
// is off and the tank holds fuel (a station refuel leaves it off). The button can be
// pressed exactly then.
#include "engine/component.h"
#include "engine/ref.h"
#include "engine/ui/button.h"

namespace vehicle {
class CarController;
}

namespace game {

class EngineStarter : public engine::Component {
 public:
  engine::Ref<engine::Button> StartBTN;

  void StartEngine();

 protected:
  void OnCreated() override;
  void OnFrame() override;

 private:
  vehicle::CarController* StartableCar();
};

}  // namespace game
