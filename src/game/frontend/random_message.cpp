/*
 * One message is drawn per creation; with no label or an empty list the object keeps its text.
 */
#include "game/frontend/random_message.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/text.h"

namespace game {

void Msges::OnCreated() {
  auto* label = gameObject().GetComponent<engine::Text>();
  if (!label || Msgs.empty()) return;
  int index = engine().random().Range(0, static_cast<int>(Msgs.size()));
  label->text = Msgs[static_cast<std::size_t>(index)];
}

}  // namespace game
