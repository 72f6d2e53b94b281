#include "scenes/tuning_view.h"

#include "engine/require.h"
#include "engine/ui/widget.h"
#include "game/garage/tuning_camera.h"
#include "kits/touch_pad.h"
#include "scenes/showroom.h"

namespace scenes {

engine::StageEnd BuildTuningView(engine::Scene& scene) {
  auto page = engine::Require(scene, "TUNING_UI");
  if (!page) return page.failure();
  auto cameraObject = engine::Require(scene, "TuningCamera");
  if (!cameraObject) return cameraObject.failure();
  // The whole page is the touch area; its panels and buttons keep their taps.
  auto& pad = scene.CreateObject("TouchPad", *page);
  pad.AddComponent<engine::Widget>().Stretch();
  pad.AddComponent<kits::TouchPad>();

  auto& camera = (*cameraObject)->AddComponent<game::TuningCamera>();
  // The orbit point is made in front of the camera at this distance: about the car.
  camera.distance = (TuningShowroomShot().eye - engine::Vec3{0, 0.55f, 0}).Length();
  return std::nullopt;
}

}  // namespace scenes
