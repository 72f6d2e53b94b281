#include "engine/ui/button.h"

namespace engine {

void Button::Click() {
  // A listener may add or remove listeners; run the ones present at the click.
  auto listeners = listeners_;
  // A missing link in one listener ends that one; the others still run.
  for (auto& listener : listeners) RunHandler(listener);
}

}  // namespace engine
