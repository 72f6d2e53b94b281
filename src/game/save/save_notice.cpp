/*
 * Shows a banner when the preference store reports that saving has stopped or resumed, and hides
 * it after a countdown. OnFrame takes the news, picks the text and sets remaining_; later frames
 * without news run it down.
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
    case engine::SaveProblemKind::Failing:
      return "Progress is not being saved: the device reports errors. The game tries again at the next screen.";
  }
  // The switch has no default, so compilers can warn about a kind left out; a value outside the
  // cases ends here.
  return "Progress is not being saved.";
}

std::string SaveNotice::ResumedText() { return "Progress is being saved again."; }

void SaveNotice::OnCreated() {
  if (NoticePanel) NoticePanel->SetActive(false);
}

void SaveNotice::OnFrame() {
  engine::PrefStore& prefs = engine().prefs();
  const engine::SaveNews news = prefs.TakeSaveNews();
  if (news != engine::SaveNews::None) {
    const auto& problem = prefs.saveProblem();
    if (NoticeLabel) {
      NoticeLabel->text = news == engine::SaveNews::Stopped && problem ? StoppedText(problem->kind) : ResumedText();
    }
    if (NoticePanel) NoticePanel->SetActive(true);
    remaining_ = duration;
    // The countdown starts on the next frame, and newer news restarts it at the full duration.
    return;
  }
  // At zero or below nothing is counting, so the panel is hidden once, in the frame that reaches
  // zero.
  if (remaining_ <= 0) return;
  remaining_ -= engine().time().unscaledDeltaTime;
  if (remaining_ <= 0 && NoticePanel) NoticePanel->SetActive(false);
}

}  // namespace game
