/*
 * Keeps the score of a trick: each frame the subclass's Judge picks whether the run counts, holds
 * or ends, and the texts are refreshed after that, so they show this frame's result. Count adds to
 * the run's time and earnings, and EndRun pays the coins and clears the run.
 */
#include "game/level/trick_timer.h"

#include <cmath>
#include <cstdio>

#include "engine/engine.h"
#include "engine/scene.h"
#include "game/save/coins.h"
#include "kits/vehicle/car_controller.h"

namespace game {

std::string FormatTime(float seconds) {
  const int whole = static_cast<int>(seconds);
  const long millis = std::lround(std::fmod(seconds * 1000.0f, 1000.0f));
  char text[48];
  std::snprintf(text, sizeof text, "%02d:%02d:%03ld", whole / 60, whole % 60, millis);
  return text;
}

std::string RunResultText(float seconds, int coins) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f s   +%d %s", static_cast<double>(seconds), coins, coins == 1 ? "coin" : "coins");
  return text;
}

void TrickTimer::FindCar() {
  engine::GameObject* player = scene().FindWithTag("_PLAYER");
  Car = player ? player->GetComponent<vehicle::CarController>() : nullptr;
}

void TrickTimer::OnCreated() { FindCar(); }

void TrickTimer::OnFrame() {
  switch (Judge()) {
    case Step::Count: Count(); break;
    case Step::Hold: break;
    case Step::End: EndRun(); break;
  }
  if (GS) GS->text = std::to_string(static_cast<int>(SC));
  if (TR) TR->text = FormatTime(Timer);
  if (breakdownLeft_ > 0) {
    breakdownLeft_ -= engine().time().deltaTime;
    if (breakdownLeft_ <= 0 && Breakdown) Breakdown->gameObject().SetActive(false);
  }
}

void TrickTimer::Count() {
  Timer += engine().time().deltaTime;
  const float earning =
      engine().time().timeScale == kSlowMotionScale ? kSlowMotionEarningPerFrame : kEarningPerFrame;
  SC += earning;
  VG += earning;
  ++framesCounted_;
}

void TrickTimer::EndRun() {
  const float runTime = Timer;
  Timer = 0;
  // The cast drops the fraction: 45 frames at 1/30 make 1.5, which pays 1 coin.
  const auto coins = static_cast<int32_t>(VG);
  // A frame without a run pays nothing: the balance is left alone rather than rewritten.
  if (coins != 0 && (!prefs || !AddCoins(*prefs, coins))) return;
  // End also comes on frames with no run behind them, and the frame count keeps those from showing
  // a result. A run of 10 frames still shows one, with +0 coins.
  if (framesCounted_ > 0 && Breakdown) {
    Breakdown->text = RunResultText(runTime, coins);
    Breakdown->gameObject().SetActive(true);
    breakdownLeft_ = kBreakdownSeconds;
  }
  // Reached once the payment went through or none was due; after a failed one `VG` stays and the
  // next End tries again.
  framesCounted_ = 0;
  VG = 0;
}

void TrickTimer::Describe(engine::Fields& fields) const {
  fields.Add("SC", SC);
  fields.Add("Timer", Timer);
  fields.Add("VG", VG);
  fields.Add("framesCounted", framesCounted_);
}

}  // namespace game
