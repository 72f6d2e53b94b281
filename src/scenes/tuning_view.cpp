#include "scenes/tuning_view.h"

#include "engine/ui/widget.h"
#include "game/garage/tuning_camera.h"
#include "kits/touch_pad.h"
#include "scenes/showroom.h"

namespace scenes {

void BuildTuningView(engine::Scene& scene) {
  // The whole page is the touch area; its panels and buttons keep their taps.
  auto& pad = scene.CreateObject("TouchPad", scene.Find("TUNING_UI"));
  pad.AddComponent<engine::Widget>().Stretch();
  pad.AddComponent<kits::TouchPad>();

  auto& camera = scene.Find("TuningCamera")->AddComponent<game::TuningCamera>();
  // The orbit point is made in front of the camera at this distance: about the car.
  camera.distance = (TuningShowroomShot().eye - engine::Vec3{0, 0.55f, 0}).Length();
}

}  // namespace scenes
