#include "engine/ui/button.h"

namespace engine {

void Button::Click() {
  // A listener may add or remove listeners; run the ones present at the click.
  auto listeners = listeners_;
  for (auto& listener : listeners) listener();
}

}  // namespace engine
