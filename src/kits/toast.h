#pragma once
// A short message that pops up at the bottom of the screen and fades after a moment,
// like the platform's toast. It counts real time, so it also goes away while the game
// is paused.
#include <string>

#include "engine/ref.h"
#include "engine/ui/text.h"

namespace kits {

class Toast : public engine::Component {
 public:
  std::string ToastText;      // the configured message
  float duration = 2.5f;      // seconds on screen
  engine::Ref<engine::GameObject> ToastPanel;
  engine::Ref<engine::Text> ToastLabel;

  void Show() { Show(ToastText); }
  void Show(const std::string& text);
  bool showing() const { return remaining_ > 0; }

 protected:
  void OnCreated() override;
  void OnFrame() override;

 private:
  float remaining_ = 0;
};

}  // namespace kits
