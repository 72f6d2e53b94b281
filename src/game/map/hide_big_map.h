#pragma once
// The close button of the full-screen map.
#include "engine/ref.h"
#include "engine/ui/button.h"
#include "game/map/show_big_map.h"

namespace game {

class HideBigMap : public engine::Component {
 public:
  engine::Ref<ShowBigMap> bg;
  engine::Ref<engine::Button> HideeBigMap;

 protected:
  void OnCreated() override {
    if (HideeBigMap) HideeBigMap->AddListener([this] {
      if (bg) bg->DeActive();
    });
  }
};

}  // namespace game
