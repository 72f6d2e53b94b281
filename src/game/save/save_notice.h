#pragma once
// Tells the player, once, when progress stops being saved (a full device, a folder that
// cannot be written...) and once when it is saved again: a banner at the top of the
// screen for a few seconds of real time, so it also goes away while the game is paused.
// Every scene carries one; the store remembers what has been told.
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
  float duration = 6.0f;  // seconds on screen

  // The player's words for each reason.
  static std::string StoppedText(engine::SaveProblemKind kind);
  static std::string ResumedText();

 protected:
  void OnCreated() override;
  void OnFrame() override;

 private:
  float remaining_ = 0;
};

}  // namespace game
