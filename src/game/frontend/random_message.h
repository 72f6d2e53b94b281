#pragma once
// Shows one of its messages, drawn at random, on the text label of its own object.
#include <string>
#include <vector>

#include "engine/component.h"

namespace game {

class Msges : public engine::Component {
 public:
  std::vector<std::string> Msgs;

 protected:
  void OnCreated() override;
};

}  // namespace game
