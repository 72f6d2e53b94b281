#pragma once
// The dashboard on the driving screen: speed in km/h, engine speed (a number and a
// bar up to the limiter) and the gear of the scene's player car. The fuel icon sits on
// the dashboard's panel; the fuel display drives it.
//
// The game adds its own step by deriving: OnDashboardSetUp runs when the dashboard is
// set up, before it shows anything.
#include "engine/component.h"
#include "engine/ref.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

namespace vehicle {

class Dashboard : public engine::Component {
 public:
  engine::Ref<engine::Text> speedText, rpmText, gearText;
  engine::Ref<engine::Slider> rpmBar;

  void Describe(engine::Fields& fields) const override;

 protected:
  virtual void OnDashboardSetUp() {}

  void OnCreated() override;
  void OnBeforeDraw() override;
};

}  // namespace vehicle
