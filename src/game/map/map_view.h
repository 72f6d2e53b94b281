#pragma once
// Where things on the ground show in a map camera's picture, and the names and pointers
// that stand over them.
#include <optional>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/render/camera.h"
#include "game/map/route_line.h"

namespace game {

// Where a world point lands in the camera's picture on a window of that size, in window
// pixels (y down); none behind the camera.
std::optional<engine::Vec2> WindowPoint(const engine::Camera& camera, engine::Vec3 world, engine::Vec2 window);

// A name on the full map: before every picture while the map is shown its point `pivot`
// (0,0 its top-left corner .. 1,1 its bottom-right) stands over `place` as the map camera
// sees it. Its object is a widget, laid out from the canvas's top-left corner.
class MapLabel : public engine::Component {
 public:
  engine::Ref<engine::Camera> mapCamera;
  engine::Vec3 place{};
  engine::Vec2 pivot{0.5f, 0.5f};

 protected:
  void OnBeforeDraw() override;
};

// The pointer at the corner map's rim: while the route's destination lies beyond the
// corner map's edge, `arrow` stands on the rim on the way to it and turns to point there;
// otherwise it is hidden.
class MapRimArrow : public engine::Component {
 public:
  engine::Ref<RouteLine> route;
  engine::Ref<engine::Camera> cornerMap;
  engine::Ref<engine::GameObject> arrow;
  float inset = 18;  // canvas units from the rim to the arrow's middle

 protected:
  void OnBeforeDraw() override;
};

}  // namespace game
