#pragma once
// The full-screen map: Active pauses the game and swaps the driving camera and the
// driving screen for the map camera; DeActive swaps them back and resumes the game
// (always, whatever the time scale was before). Closing the map lets the game run, so
// the map cannot be opened over a panel that holds the game (`PausingPanels`: the job
// board, the delivery dialog, the station, the empty tank): while one of them is shown
// `OpenBigMap` is not interactable and Active does nothing.
#include <vector>

#include "engine/ref.h"
#include "engine/ui/button.h"

namespace game {

class ShowBigMap : public engine::Component {
 public:
  engine::Ref<engine::GameObject> BigMapCamera;
  engine::Ref<engine::GameObject> DriveCamera;
  engine::Ref<engine::GameObject> UI;
  engine::Ref<engine::Button> OpenBigMap;
  std::vector<engine::Ref<engine::GameObject>> PausingPanels;

  void Active();
  void DeActive();

 protected:
  void OnCreated() override;
  void OnFrame() override;

 private:
  bool PanelShown() const;
};

}  // namespace game
