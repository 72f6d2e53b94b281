#pragma once
// The needles of the trucks' dashboards, one class per gauge: the S classes are
// speedometers (km/h), the R classes rev counters (rpm), the number the truck model.
// Before every picture a needle is set to the dial's fixed tilt (X, Y) and turned about
// Z by the player's car's value: -3 degrees per km/h on truck 1, -1 on the others, -1
// per 28 rpm.
// While the car is not the player's to control (or something else drives it) the
// needle stays where it was.
#include "engine/component.h"

namespace game {

class NeedleGauge : public engine::Component {
 public:
  enum class Reads { Speed, Rpm };
  struct Dial {
    Reads reads;
    float tiltX;
    float tiltY;
    bool keepYaw;      // Y is the needle's own yaw as it stands
    float factor;      // speed: degrees of Z per km/h; rpm: rpm per degree of Z
  };
  explicit NeedleGauge(const Dial& dial) : dial_(dial) {}
  const Dial& dial() const { return dial_; }

 protected:
  void OnBeforeDraw() override;

 private:
  Dial dial_;
};

// clang-format off
struct Truck1_S : NeedleGauge { Truck1_S() : NeedleGauge({Reads::Speed, 38.32232f, 0, true, -3}) {} };
struct Truck2_R : NeedleGauge { Truck2_R() : NeedleGauge({Reads::Rpm, 25.672f, 1.664f, false, -28}) {} };
struct Truck2_S : NeedleGauge { Truck2_S() : NeedleGauge({Reads::Speed, 25.672f, 1.664f, false, -1}) {} };
struct Truck3_S : NeedleGauge { Truck3_S() : NeedleGauge({Reads::Speed, 25.672f, 1.664f, false, -1}) {} };
struct Truck4_R : NeedleGauge { Truck4_R() : NeedleGauge({Reads::Rpm, 14.997f, 0, false, -28}) {} };
struct Truck4_S : NeedleGauge { Truck4_S() : NeedleGauge({Reads::Speed, 14.99991f, 0, false, -1}) {} };
struct Truck5_R : NeedleGauge { Truck5_R() : NeedleGauge({Reads::Rpm, 25.672f, 1.664f, false, -28}) {} };
struct Truck5_S : NeedleGauge { Truck5_S() : NeedleGauge({Reads::Speed, 25.672f, 1.664f, false, -1}) {} };
struct Truck6_R : NeedleGauge { Truck6_R() : NeedleGauge({Reads::Rpm, 26.38716f, 0, false, -28}) {} };
struct Truck6_S : NeedleGauge { Truck6_S() : NeedleGauge({Reads::Speed, 23.65508f, 0, false, -1}) {} };
struct Truck7_S : NeedleGauge { Truck7_S() : NeedleGauge({Reads::Speed, 25.672f, 1.664f, false, -1}) {} };
// clang-format on

}  // namespace game
