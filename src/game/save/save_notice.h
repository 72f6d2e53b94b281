#pragma once
// Tells the player when progress stops being saved (a full device, a folder that cannot
// be written...) and when it is saved again: a banner at the top of the screen for a few
// seconds of real time, so it also goes away while the game is paused. The store keeps
// what was told and when, so the banner goes on in whatever scene the player moves to.
// While saving is off a small indicator stays on screen. Every scene carries one.
#include <string>

#include "engine/component.h"
#include "engine/pref_store.h"
#include "engine/ref.h"
#include "engine/ui/text.h"

namespace game {

class SaveNotice : public engine::Component {
 public:
  engine::Ref<engine::GameObject> NoticePanel;
  engine::Ref<engine::Text> NoticeLabel;
  engine::Ref<engine::GameObject> NotSavingBadge;
  float duration = 6.0f;  // seconds on screen

  // The player's words for each reason.
  static std::string StoppedText(engine::SaveProblemKind kind);
  static std::string ResumedText();
  static constexpr const char* kBadgeText = "NOT SAVING";

 protected:
  void OnCreated() override;
  void OnFrame() override;

 private:
  void Show();
};

}  // namespace game
