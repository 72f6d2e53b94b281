#pragma once
// Bound to buttons with a link: opens it in the browser or the store app.
#include <string>

#include "engine/component.h"

namespace game {

class OpenURL : public engine::Component {
 public:
  void OpenTab(const std::string& url);
};

}  // namespace game
