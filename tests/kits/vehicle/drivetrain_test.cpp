// The engine and gearbox on their own: the torque curve, the steering range by speed
// and the automatic gear changes of a car and a truck.
#include "kits/vehicle/drivetrain.h"

#include <gtest/gtest.h>

namespace {

using vehicle::Drivetrain;
using vehicle::HandlingByName;
using vehicle::HandlingProfile;

// Torque is a fraction of the peak, so the peak reads exactly 1. The cut is abrupt: the redline
// itself still gives over half, one rpm more gives exactly zero.
TEST(TorqueCurve, RisesToThePeakFallsTowardsTheLimiterAndCutsAboveIt) {
  for (const char* name : {"Hatch", "Sports", "Truck"}) {
    SCOPED_TRACE(name);
    const HandlingProfile& p = HandlingByName(name);
    float idle = vehicle::TorqueFraction(p, p.minEngineRPM);
    float peak = vehicle::TorqueFraction(p, p.peakTorqueRPM);
    float redline = vehicle::TorqueFraction(p, p.maxEngineRPM);
    EXPECT_FLOAT_EQ(peak, 1.0f);
    EXPECT_LT(idle, peak);
    EXPECT_LT(redline, peak);
    EXPECT_GT(redline, 0.5f);
    EXPECT_EQ(vehicle::TorqueFraction(p, p.maxEngineRPM + 1), 0.0f);
    // Starting from zero also checks that the idle sample isn't negative. Equal neighbours pass,
    // so a flat stretch is allowed but a dip is not.
    float last = 0;
    for (float rpm = p.minEngineRPM; rpm <= p.peakTorqueRPM; rpm += 100) {
      float f = vehicle::TorqueFraction(p, rpm);
      EXPECT_GE(f, last) << rpm;
      last = f;
    }
  }
}

// The limit falls linearly with the size of the speed, so reversing at 10 narrows it as much as
// driving forwards at 10. The scale multiplies the angle before the cap at the low-speed angle.
TEST(SteerLimit, NarrowsWithSpeedDownToTheHighSpeedAngle) {
  const HandlingProfile& p = HandlingByName("Sports");
  struct Case {
    float speed, scale, want;
  } cases[] = {
      {0, 1, p.lowSpeedSteerAngle},
      {-10, 1, p.lowSpeedSteerAngle - (p.lowSpeedSteerAngle - p.highSpeedSteerAngle) * 10 / p.highSpeedSteerAtSpeed},
      {p.highSpeedSteerAtSpeed / 2, 1, (p.lowSpeedSteerAngle + p.highSpeedSteerAngle) / 2},
      {p.highSpeedSteerAtSpeed, 1, p.highSpeedSteerAngle},
      {p.highSpeedSteerAtSpeed * 3, 1, p.highSpeedSteerAngle},
      {p.highSpeedSteerAtSpeed * 3, 2, p.highSpeedSteerAngle * 2},
      {p.highSpeedSteerAtSpeed * 3, 100, p.lowSpeedSteerAngle},  // never wider than at rest
  };
  for (const Case& c : cases) EXPECT_NEAR(vehicle::SteerLimit(p, c.speed, c.scale), c.want, 1e-4) << c.speed;
}

// Wheels that turn as fast as the car's speed says, for a given wheel radius.
float WheelRpmAt(float kmh, float radius) { return kmh / 3.6f / (2 * 3.14159265f * radius) * 60; }

TEST(Gearbox, ShiftsUpWithSpeedAndDownAgainAsItFalls) {
  for (const char* name : {"Hatch", "Truck"}) {
    SCOPED_TRACE(name);
    const HandlingProfile& p = HandlingByName(name);
    Drivetrain d;
    d.Reset(p);
    EXPECT_EQ(d.gear(), 1);
    int highest = 1;
    for (float kmh = 0; kmh <= p.maxSpeed; kmh += 0.5f) {
      // Three steps of 0.02 s per half km/h make about 8 km/h gained each second, which leaves
      // time for gear changes to finish during the climb.
      for (int i = 0; i < 3; ++i) d.Step(p, 1, WheelRpmAt(kmh, 0.35f), 1, true, 0.02f);
      EXPECT_GE(d.gear(), highest) << "never shifts down under full throttle while speeding up, at " << kmh;
      highest = std::max(highest, d.gear());
      EXPECT_LE(d.rpm(), p.maxEngineRPM * 1.06f);
    }
    // The top gear needn't be reached: with six ratios, fourth is enough.
    EXPECT_GE(highest, static_cast<int>(p.gearRatios.size()) - 2);
    // Forty seconds off the pedal at a steady 5 km/h, long enough to drop through several gears
    // one after another.
    for (int i = 0; i < 2000; ++i) d.Step(p, 1, WheelRpmAt(5, 0.35f), 0, true, 0.02f);
    EXPECT_EQ(d.gear(), 1) << "back in first at walking pace";
  }
}

TEST(Gearbox, GivesNoDriveWhileShiftingWithTheEngineOffOrInNeutralAndReversesTheTorque) {
  const HandlingProfile& p = HandlingByName("Hatch");
  Drivetrain d;
  d.Reset(p);
  float forward = d.Step(p, 1, 0, 1, true, 0.02f);
  EXPECT_GT(forward, 0);
  EXPECT_EQ(d.Step(p, 1, 0, 1, false, 0.02f), 0) << "engine off";
  d.Reset(p);
  EXPECT_EQ(d.Step(p, 1, 0, 0, true, 0.02f), 0) << "no pedal";
  d.SelectReverse(true);
  // Reverse is gear -1 as soon as it is selected, before any step runs.
  EXPECT_EQ(d.gear(), -1);
  EXPECT_LT(d.Step(p, 1, 0, 1, true, 0.02f), 0) << "reverse pushes backwards";
  // Both calls step the same drivetrain, and C++ doesn't fix which runs first, so the torque must
  // hold steady from one step to the next.
  EXPECT_NEAR(d.Step(p, 2, 0, 1, true, 0.02f) / d.Step(p, 1, 0, 1, true, 0.02f), 2, 1e-3) << "torque scale";

  // A gear change cuts the drive for the profile's shift time.
  d.Reset(p);
  float kmh = 0;
  int cut = 0;
  // The speed bound ends the loop if the gearbox never leaves first.
  while (d.gear() == 1 && kmh < 200) {
    kmh += 0.5f;
    d.Step(p, 1, WheelRpmAt(kmh, 0.35f), 1, true, 0.02f);
  }
  // The gear number changes when the shift begins, so second is already showing while the drive is
  // still cut.
  ASSERT_EQ(d.gear(), 2);
  ASSERT_TRUE(d.shifting());
  while (d.Step(p, 1, WheelRpmAt(kmh, 0.35f), 1, true, 0.02f) == 0 && cut < 100) ++cut;
  EXPECT_FALSE(d.shifting());
  // Time is counted in whole steps, hence a tolerance of just over one: a shift time of 0.3 s
  // would fit 14 cut steps, as 15 * 0.02 = 0.3.
  EXPECT_NEAR((cut + 1) * 0.02f, p.shiftTime, 0.021f);
}

TEST(HandlingProfiles, TrucksAreHeavyAndSlowCarsQuickAndUnknownNamesFallBack) {
  const HandlingProfile& truck = HandlingByName("Truck");
  for (const char* car : {"Hatch", "Sports", "Muscle"}) {
    EXPECT_GT(truck.mass, 3 * HandlingByName(car).mass) << car;
    EXPECT_LT(truck.maxSpeed, HandlingByName(car).maxSpeed) << car;
  }
  EXPECT_GT(HandlingByName("HeavyTruck").mass, truck.mass);
  EXPECT_EQ(HandlingByName("no such car").name, "Hatch");
  for (const HandlingProfile& p : vehicle::HandlingProfiles()) {
    EXPECT_FALSE(p.gearRatios.empty()) << p.name;
    // The gap between the two thresholds keeps the gearbox from flipping between gears, and
    // shifting up below the limiter means the change comes before the torque is cut.
    EXPECT_LT(p.shiftDownRPM, p.shiftUpRPM) << p.name;
    EXPECT_LT(p.shiftUpRPM, p.maxEngineRPM) << p.name;
  }
}

}  // namespace

// A car held still (against a wall, a tree) with the pedal down spins its driven wheels
// up: the gearbox stays in first and keeps the drive on, rather than changing up on the
// wheels' speed, dropping back to first as the car stands and cutting the drive for
// each change, the revs sinking to idle.
TEST(Gearbox, StaysInFirstWithTheDriveOnWhileTheCarStandsWithItsWheelsSpinning) {
  for (const char* name : {"Hatch", "Truck"}) {
    SCOPED_TRACE(name);
    const HandlingProfile& p = HandlingByName(name);
    Drivetrain d;
    d.Reset(p);
    // The wheels spin past first gear's shift point, short of the limiter.
    const float firstRatio = p.gearRatios[0] * p.finalRatio;
    const float spin[] = {(p.shiftUpRPM + 50) / firstRatio, (p.shiftUpRPM + p.maxEngineRPM) / 2 / firstRatio};
    int cut = 0, outOfFirst = 0;
    for (int i = 0; i < 200; ++i) {
      d.Stopped();
      cut += d.Step(p, 1, spin[i % 2], 1, true, 0.02f) == 0;
      outOfFirst += d.gear() != 1;
    }
    EXPECT_EQ(outOfFirst, 0);
    EXPECT_EQ(cut, 0);
    EXPECT_GT(d.rpm(), p.minEngineRPM * 1.5f);
    // Once it moves the gearbox changes up as before.
    for (int i = 0; i < 100; ++i) d.Step(p, 1, WheelRpmAt(p.maxSpeed * 0.5f, 0.35f), 1, true, 0.02f);
    EXPECT_GT(d.gear(), 1);
  }
}

// A truck in top gear slowed to a crawl (held by a wall, braked hard) changes straight
// down to first in one change, not one gear a second while it lugs at idle.
TEST(Gearbox, ACarSlowedToACrawlDropsStraightToFirst) {
  const HandlingProfile& p = HandlingByName("Truck");
  Drivetrain d;
  d.Reset(p);
  for (float kmh = 0; d.gear() < static_cast<int>(p.gearRatios.size()) && kmh < p.maxSpeed; kmh += 0.5f)
    for (int i = 0; i < 3; ++i) d.Step(p, 1, WheelRpmAt(kmh, 0.55f), 1, true, 0.02f);
  ASSERT_GE(d.gear(), 4);
  const int from = d.gear();
  int changes = 0, gear = from;
  for (int i = 0; i < 100 && d.gear() > 1; ++i) {
    d.Step(p, 1, WheelRpmAt(5, 0.55f), 1, true, 0.02f);
    changes += d.gear() != gear;
    gear = d.gear();
  }
  EXPECT_EQ(d.gear(), 1) << "from gear " << from;
  EXPECT_EQ(changes, 1);
}

// On a light, steady pedal (a driver cruising, the traffic) the gearbox changes up well
// short of the full-throttle shift point, and still never changes down while the car
// gains speed; at full pedal it changes at the profile's point.
TEST(Gearbox, OnALightPedalChangesUpAtModestRevsWithoutHunting) {
  for (const char* name : {"Hatch", "Sports", "Truck"}) {
    SCOPED_TRACE(name);
    const HandlingProfile& p = HandlingByName(name);
    for (float pedal : {0.2f, 1.0f}) {
      SCOPED_TRACE(pedal);
      Drivetrain d;
      d.Reset(p);
      int highest = 1;
      float most = 0;
      for (float kmh = 3; kmh <= p.maxSpeed * 0.6f; kmh += 0.25f) {
        for (int i = 0; i < 3; ++i) d.Step(p, 1, WheelRpmAt(kmh, 0.35f), pedal, true, 0.02f);
        EXPECT_GE(d.gear(), highest) << kmh;
        highest = std::max(highest, d.gear());
        if (!d.shifting()) most = std::max(most, d.rpm());
      }
      if (pedal < 1) {
        EXPECT_LT(most, p.shiftUpRPM * 0.9f);
      } else {
        EXPECT_GT(most, p.shiftUpRPM * 0.97f);
      }
    }
  }
}
