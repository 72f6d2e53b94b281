#pragma once
// The full-screen map: Active pauses the game and swaps the driving camera and the
// driving screen for the map camera; DeActive swaps them back and resumes the game
// (always, whatever the time scale was before).
#include "engine/ref.h"
#include "engine/ui/button.h"

namespace game {

class ShowBigMap : public engine::Component {
 public:
  engine::Ref<engine::GameObject> BigMapCamera;
  engine::Ref<engine::GameObject> DriveCamera;
  engine::Ref<engine::GameObject> UI;
  engine::Ref<engine::Button> OpenBigMap;

  void Active();
  void DeActive();

 protected:
  void OnCreated() override;
};

}  // namespace game
