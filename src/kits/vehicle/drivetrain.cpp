#include "kits/vehicle/drivetrain.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace vehicle {

// With idle 800 and peak 4200, 2500 rpm is halfway: 0.55 + 0.45 * 0.75 = 0.89. At the limiter
// itself 0.7 is left.
float TorqueFraction(const HandlingProfile& p, float rpm) {
  if (rpm > p.maxEngineRPM) return 0;
  const float idle = p.minEngineRPM, peak = std::max(p.peakTorqueRPM, idle + 1);
  if (rpm <= idle) return 0.55f;
  if (rpm <= peak) {
    float t = (rpm - idle) / (peak - idle);
    return 0.55f + 0.45f * (1 - (1 - t) * (1 - t));
  }
  float t = (rpm - peak) / std::max(p.maxEngineRPM - peak, 1.0f);
  return 1.0f - 0.3f * t * t;
}

float SteerLimit(const HandlingProfile& p, float speedKmh, float highSpeedScale) {
  float t = std::clamp(std::fabs(speedKmh) / std::max(p.highSpeedSteerAtSpeed, 1.0f), 0.0f, 1.0f);
  // The cap keeps a large highSpeedScale from widening the lock with speed. With 38 degrees, and 8
  // at 140 km/h, 70 km/h gives 23.
  float high = std::min(p.highSpeedSteerAngle * highSpeedScale, p.lowSpeedSteerAngle);
  return p.lowSpeedSteerAngle + (high - p.lowSpeedSteerAngle) * t;
}

void Drivetrain::Reset(const HandlingProfile& profile) {
  gear_ = 1;
  rpm_ = profile.minEngineRPM;
  shiftTimer_ = 0;
  sinceShift_ = 0;
}

void Drivetrain::Stopped() {
  if (gear_ > 1) gear_ = 1;
  standing_ = true;
}

void Drivetrain::Airborne() { airborne_ = true; }

void Drivetrain::SelectReverse(bool reverse) {
  if (reverse == (gear_ < 0)) return;
  gear_ = reverse ? -1 : 1;
  sinceShift_ = 0;
}

float Drivetrain::Ratio(const HandlingProfile& p) const {
  if (gear_ < 0) return -p.reverseRatio * p.finalRatio;
  if (gear_ == 0 || p.gearRatios.empty()) return 0;
  int i = std::min<int>(gear_, static_cast<int>(p.gearRatios.size())) - 1;
  return p.gearRatios[i] * p.finalRatio;
}

void Drivetrain::AutoShift(const HandlingProfile& p, float wheelRpm, float throttle, bool standing) {
  if (gear_ <= 0) return;
  auto rpmIn = [&](int gear) { return std::fabs(wheelRpm) * p.gearRatios[gear - 1] * p.finalRatio; };
  if (sinceShift_ < p.shiftTime + 0.35f) return;
  const int top = static_cast<int>(p.gearRatios.size());
  // The upshift point is the profile's at full throttle and comes down with the pedal, as
  // an automatic's does: a car cruising on a light pedal changes up at modest revs rather
  // than screaming in a low gear, though never so low that the next gear would fall below
  // the downshift point. Down only once the revs have fallen well below where the upshift
  // left them and the lower gear has room to rev: under a steady pedal a car that is
  // gaining speed never changes down. A car slowed to a crawl (braked hard, held by a
  // wall: the engine down at its idle in this gear) drops in one change to the gear its
  // speed wants, rather than lugging through one gear after another.
  float widestStep = 1;
  for (int g = 1; g < top; ++g) widestStep = std::max(widestStep, p.gearRatios[g - 1] / std::max(p.gearRatios[g], 0.01f));
  const float lightest = std::min(p.shiftDownRPM * widestStep * 1.05f, p.shiftUpRPM);
  const float upAt = lightest + (p.shiftUpRPM - lightest) * std::clamp(throttle, 0.0f, 1.0f);
  const auto wantsLower = [&] {
    return gear_ > 1 && rpmIn(gear_) < p.shiftDownRPM && rpmIn(gear_ - 1) < p.shiftUpRPM * 0.85f;
  };
  if (gear_ < top && rpmIn(gear_) > upAt && throttle > 0.05f && !standing) {
    ++gear_;
  } else if (wantsLower()) {
    const bool lugging = rpmIn(gear_) < p.minEngineRPM * 1.1f;
    --gear_;
    while (lugging && wantsLower()) --gear_;
  } else {
    return;
  }
  shiftTimer_ = p.shiftTime;
  sinceShift_ = 0;
}

float Drivetrain::Step(const HandlingProfile& p, float torqueScale, float wheelRpm, float throttle, bool engineRunning,
                       float dt) {
  const bool standing = std::exchange(standing_, false);
  const bool airborne = std::exchange(airborne_, false);
  sinceShift_ += dt;
  shiftTimer_ = std::max(0.0f, shiftTimer_ - dt);
  throttle = std::clamp(throttle, 0.0f, 1.0f);
  if (!engineRunning) {
    rpm_ = std::max(0.0f, rpm_ - 3000 * dt);
    return 0;
  }
  if (!airborne) AutoShift(p, wheelRpm, throttle, standing);

  // In gear the engine turns with the wheels. Pulling away in first or reverse the
  // clutch slips: the engine runs a little above the wheels' speed, by more the more
  // pedal, and takes hold once the wheels catch it up, so the revs rise all the way.
  const float ratio = Ratio(p);
  const float coupled = std::fabs(wheelRpm * ratio);
  float target = std::max(coupled, p.minEngineRPM);
  // In the air with the pedal down the engine keeps its revs: the wheels coasting down
  // off the ground do not pull the note down mid-jump.
  if (airborne && throttle > 0.05f) target = std::max(target, rpm_);
  if (!shifting() && (gear_ == 1 || gear_ < 0)) {
    const float bite = p.minEngineRPM + throttle * (p.peakTorqueRPM - p.minEngineRPM) * 0.35f;
    target = std::max(target, bite + coupled * 0.25f);
  }
  // The needle follows quickly but not in one step.
  rpm_ += (std::min(target, p.maxEngineRPM * 1.05f) - rpm_) * std::min(1.0f, 15 * dt);
  if (shifting() || ratio == 0) return 0;
  return p.maxEngineTorque * torqueScale * TorqueFraction(p, std::max(coupled, p.minEngineRPM)) * throttle * ratio *
         0.9f;
}

}  // namespace vehicle
