#pragma once
// The information panel of a running job: before every picture it mirrors the job
// board's destination code and name onto its own two labels.
#include "engine/ref.h"
#include "engine/ui/text.h"
#include "game/cargo/menu_bar.h"

namespace game {

class Etelaat : public engine::Component {
 public:
  engine::Ref<engine::Text> Neshan, NeshanFarsi;
  engine::Ref<MenuBar> Menu;

 protected:
  void OnBeforeDraw() override;
};

}  // namespace game
