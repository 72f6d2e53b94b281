/*
 * Finds a label through the component search, inactive children included.
 */
#include "engine/ui/text.h"

#include "engine/game_object.h"

namespace engine {

Text* FirstChildText(GameObject& object) { return object.GetComponentInChildren<Text>(true); }

}  // namespace engine
