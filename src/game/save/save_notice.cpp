/*
 * Shows the store's save news as a timed banner and its current problem as a badge. Creation and
 * each frame run the same step, which works out both afresh from the store. No timer or message is
 * kept here, so a new scene's copy carries on the same banner.
 */
#include "game/save/save_notice.h"

#include "engine/engine.h"

namespace game {

std::string SaveNotice::StoppedText(engine::SaveProblemKind kind) {
  switch (kind) {
    case engine::SaveProblemKind::Full:
      return "Progress is not being saved: the device is full. Free some space; the game tries again at the next screen.";
    case engine::SaveProblemKind::ReadOnly:
      return "Progress is not being saved: the save folder cannot be written. The game tries again at the next screen.";
    case engine::SaveProblemKind::Unreadable:
      return "Progress is not being saved: the saved game cannot be read, so it is left as it is.";
    case engine::SaveProblemKind::Newer:
      return "Progress is not being saved: the saved game is from a newer version of Kamion; it is kept as it is.";
    case engine::SaveProblemKind::NotLoaded:
      return "Progress is not being saved: your saved game can be read again. Restart the game to continue it.";
    case engine::SaveProblemKind::Failing:
      return "Progress is not being saved: the device reports errors. The game tries again at the next screen.";
  }
  // Reached only by a value outside the cases above; without a default label, compilers can warn
  // when a new kind has no text.
  return "Progress is not being saved.";
}

std::string SaveNotice::ResumedText() { return "Progress is being saved again."; }

void SaveNotice::OnCreated() { Show(); }

void SaveNotice::OnFrame() { Show(); }

void SaveNotice::Show() {
  engine::PrefStore& prefs = engine().prefs();
  prefs.TakeSaveNews();
  const auto& problem = prefs.saveProblem();
  const engine::PrefStore::ToldNews& told = prefs.toldNews();
  const bool stopped = told.news == engine::SaveNews::Stopped;
  // A stop whose problem has gone is followed by its "saved again" at once.
  const bool banner = told.news != engine::SaveNews::None && (!stopped || problem) &&
                      engine().time().unscaledTime - told.at < duration;
  // A stopped banner requires a problem, so the dereference is valid here. With news told at 100 s
  // and a duration of 6, the banner shows until just before 106.
  if (banner && NoticeLabel) NoticeLabel->text = stopped ? StoppedText(problem->kind) : ResumedText();
  if (NoticePanel) NoticePanel->SetActive(banner);
  // Follows the problem and not the banner, so it outlasts the message.
  if (NotSavingBadge) NotSavingBadge->SetActive(problem.has_value());
}

}  // namespace game
