/*
 * Passes the link unchanged to the engine's application object.
 */
#include "game/frontend/open_url.h"

#include "engine/engine.h"

namespace game {

void OpenURL::OpenTab(const std::string& url) { engine().app().OpenLink(url); }

}  // namespace game
