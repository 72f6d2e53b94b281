#pragma once
// The showroom's turntable turns slowly while nobody touches the screen, taking the car
// on show round with it, so a player who only looks sees the car from every side. A
// finger or a held mouse button (the tuning camera's drag, a tap) stops it where it is;
// it goes on from there a moment after it is let go. A car still dropping onto its
// wheels or settling on its springs comes to rest first; the car turns about its own
// place, the table's centre.
#include "engine/component.h"
#include "engine/ref.h"

namespace game {

class Turntable : public engine::Component {
 public:
  engine::Ref<engine::GameObject> ShowroomCars;  // the cars on the table; the shown one turns
  float degreesPerSecond = 9;
  float restAfterTouch = 1.5f;  // seconds after a touch before it turns again
  float angle = 0;              // degrees the table has turned so far

  void Describe(engine::Fields& fields) const override;

 protected:
  void OnFrame() override;

 private:
  float sinceTouch_ = 1e9f;
};

}  // namespace game
