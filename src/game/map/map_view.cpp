/*
 * Projects ground points through a map camera into window pixels, then into canvas units, to place
 * widgets over them. WindowPoint does the projection; MapLabel and MapRimArrow call it before
 * drawing and hand the scaled result to PutAt. Nothing is kept between draws, so a moved camera or
 * a resized window is picked up on the next one.
 */
#include "game/map/map_view.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/widget.h"

namespace game {
namespace {

constexpr float kDegreesPerRadian = 180 / 3.14159265358979323846f;

engine::Vec2 WindowSize(engine::Engine& e) {
  return {static_cast<float>(e.platform().windowWidth()), static_cast<float>(e.platform().windowHeight())};
}

// Canvas units per window pixel.
float CanvasUnits(engine::Vec2 window) { return 1 / engine::Canvas::ScaleFor(window.x, window.y); }

void PutAt(engine::GameObject& object, engine::Vec2 canvasPoint, float rotation = 0, engine::Vec2 pivot = {0.5f, 0.5f}) {
  auto* widget = object.GetComponent<engine::Widget>();
  if (!widget) return;
  // Both anchors share one point, so position alone says where the pivot lies.
  widget->anchorMin = widget->anchorMax = {0, 0};
  widget->pivot = pivot;
  widget->position = canvasPoint;
  widget->rotation = rotation;
}

}  // namespace

std::optional<engine::Vec2> WindowPoint(const engine::Camera& camera, engine::Vec3 world, engine::Vec2 window) {
  const engine::GameObject& eye = camera.gameObject();
  const engine::Vec3 local = eye.rotation().Inverse().Rotate(world - eye.position());
  // Leaving here also keeps the divisions by local.z below to depths beyond the near plane.
  if (local.z <= camera.nearClip) return std::nullopt;
  const engine::ViewportRect& v = camera.viewport;
  const float width = v.width * window.x, height = v.height * window.y;
  const float tanY = std::tan(camera.fieldOfView / kDegreesPerRadian * 0.5f);
  // The field of view is vertical; the horizontal one follows from the shape of the viewport, not
  // of the window.
  const float tanX = tanY * (height > 0 ? width / height : 1);
  const float ndcX = local.x / (local.z * tanX), ndcY = local.y / (local.z * tanY);
  // The viewport's y counts up from the bottom while window y counts down: with y 0.75 and height
  // 0.25 in a 600 pixel window, top is 0.
  const float left = v.x * window.x, top = window.y - (v.y + v.height) * window.y;
  return engine::Vec2{left + (ndcX + 1) / 2 * width, top + (1 - ndcY) / 2 * height};
}

void MapLabel::OnBeforeDraw() {
  if (!mapCamera) return;
  const engine::Vec2 window = WindowSize(engine());
  if (auto at = WindowPoint(*mapCamera, place, window)) PutAt(gameObject(), *at * CanvasUnits(window), 0, pivot);
}

void MapRimArrow::OnBeforeDraw() {
  if (!arrow) return;
  const engine::Vec2 window = WindowSize(engine());
  const std::optional<engine::Vec3> goal = route ? route->destination() : std::nullopt;
  const std::optional<engine::Vec2> at = goal && cornerMap ? WindowPoint(*cornerMap, *goal, window) : std::nullopt;
  bool show = false;
  if (at) {
    const float units = CanvasUnits(window);
    const engine::ViewportRect& v = cornerMap->viewport;
    const engine::Vec2 half{v.width * window.x * units / 2, v.height * window.y * units / 2};
    const engine::Vec2 centre{v.x * window.x * units + half.x, (window.y - (v.y + v.height / 2) * window.y) * units};
    const engine::Vec2 d = *at * units - centre;
    // Beyond the rim when the point lies outside the map's rectangle.
    show = std::abs(d.x) > half.x || std::abs(d.y) > half.y;
    if (show) {
      const float reachX = std::max(half.x - inset, 0.0f), reachY = std::max(half.y - inset, 0.0f);
      // Scales d until it first meets the inset rectangle. With reaches of 82 and d = (200, 50), t
      // is min(0.41, 1.64) = 0.41, so the arrow stands at (82, 20.5) from the centre, turned about
      // 104 degrees. The 1e9 drops an axis along which d has no length.
      const float t = std::min(d.x != 0 ? reachX / std::abs(d.x) : 1e9f, d.y != 0 ? reachY / std::abs(d.y) : 1e9f);
      // Clockwise from straight up, as widgets turn.
      PutAt(*arrow, centre + d * t, std::atan2(d.x, -d.y) * kDegreesPerRadian);
    }
  }
  if (arrow->activeSelf() != show) arrow->SetActive(show);
}

}  // namespace game
