#pragma once
// Shows the mode the player chose on the start page ("RACE") as the level's title.
#include <string>

#include "engine/ref.h"
#include "engine/ui/text.h"

namespace game {

// The title of a mode, or the empty text for a value that names no mode.
const char* ModeTitleText(const std::string& mode);

class ModeBanner : public engine::Component {
 public:
  engine::Ref<engine::Text> ModeTitle;

 protected:
  void OnCreated() override;
};

}  // namespace game
