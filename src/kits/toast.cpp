#include "kits/toast.h"

#include "engine/engine.h"

namespace kits {

void Toast::OnCreated() {
  if (panel) panel->SetActive(false);
}

void Toast::Show(const std::string& text) {
  if (label) label->text = text;
  if (panel) panel->SetActive(true);
  remaining_ = duration;
}

void Toast::OnFrame() {
  if (remaining_ <= 0) return;
  remaining_ -= engine().time().unscaledDeltaTime;
  if (remaining_ <= 0 && panel) panel->SetActive(false);
}

}  // namespace kits
