#pragma once
// What the drift and ramp timers share: a run counts frame by frame while the trick is
// kept up and pays its whole coins when it ends.
//   Counting: `Timer` += frame time; the frame earns 1/30 of a coin (0.0125 in the
//   0.2 slow motion), added to the level's score `SC` and to the unpaid `VG`.
//   Ending: `Timer` = 0, the whole part of `VG` goes into the coin balance ("REKT"),
//   the fraction is lost, `VG` = 0. A run that counted shows its result (how long
//   it lasted and the coins it paid) on `Breakdown` for a few seconds.
//   Every frame `GS` shows the whole score, `TR` the run's time (FormatTime).
#include <string>

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/ui/text.h"

namespace vehicle {
class CarController;
}

namespace game {

class ScrambledPrefs;

// "mm:ss:mmm": whole minutes (two digits at least), seconds, milliseconds rounded
// (1000 when the fraction is 999.5 ms or more). 75.25 s reads "01:15:250".
std::string FormatTime(float seconds);

// A run's result as the player reads it: "1.52 s   +1 coin", "3.05 s   +2 coins".
std::string RunResultText(float seconds, int coins);

inline constexpr float kEarningPerFrame = 0.033333335f;
inline constexpr float kSlowMotionEarningPerFrame = 0.0125f;
inline constexpr float kSlowMotionScale = 0.2f;
inline constexpr float kBreakdownSeconds = 3;

class TrickTimer : public engine::Component {
 public:
  engine::Ref<game::ScrambledPrefs> prefs;
  engine::Ref<engine::Text> TR, GS;
  engine::Ref<engine::Text> Breakdown;
  engine::Ref<vehicle::CarController> Car;
  float SC = 0;
  float Timer = 0;
  float VG = 0;

  std::string FormatTime(float seconds) const { return game::FormatTime(seconds); }
  int framesCounted() const { return framesCounted_; }

  void Describe(engine::Fields& fields) const override;

 protected:
  enum class Step { Count, Hold, End };
  // What this frame does with the run.
  virtual Step Judge() = 0;
  void FindCar();

  void OnCreated() override;
  void OnFrame() override;

 private:
  void Count();
  void EndRun();

  int framesCounted_ = 0;
  float breakdownLeft_ = 0;
};

}  // namespace game
