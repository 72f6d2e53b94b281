/*
 * Show fills the countdown remaining_ and OnFrame drains it, hiding the panel in the frame it runs
 * out.
 */
#include "kits/toast.h"

#include "engine/engine.h"

namespace kits {

void Toast::OnCreated() {
  if (ToastPanel) ToastPanel->SetActive(false);
}

void Toast::Show(const std::string& text) {
  if (ToastLabel) ToastLabel->text = text;
  if (ToastPanel) ToastPanel->SetActive(true);
  // Assigned rather than added, so a repeated Show restarts the full time.
  remaining_ = duration;
}

void Toast::OnFrame() {
  if (remaining_ <= 0) return;
  remaining_ -= engine().time().unscaledDeltaTime;
  if (remaining_ <= 0 && ToastPanel) ToastPanel->SetActive(false);
}

}  // namespace kits
