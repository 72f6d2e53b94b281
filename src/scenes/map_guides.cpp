#include "scenes/map_guides.h"

#include <cmath>
#include <string>

#include "engine/game_object.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/widget.h"
#include "game/map/map_view.h"
#include "game/map/route_line.h"
#include "scenes/city/builders.h"
#include "scenes/city/city_layout.h"
#include "scenes/city/scenery.h"
#include "scenes/content/meshes.h"
#include "scenes/ui_kit.h"

namespace scenes {
namespace {

using engine::Color;
using engine::Vec3;

const Color kPickupPaint = Color::Rgb(0xF2C230);
const Color kDeliveryPaint = Color::Rgb(0x37E0FF);

Vec3 GroundHeading(const engine::GameObject& object) {
  const Vec3 f = object.forward();
  return engine::Normalized(Vec3{f.x, 0, f.z});
}

std::shared_ptr<engine::Material> Unlit(const char* name, Color color) {
  auto m = std::make_shared<engine::Material>();
  m->name = name;
  m->color = color;
  m->unlit = true;
  return m;
}

engine::GameObject& Shape(engine::Scene& scene, engine::GameObject& parent, const std::string& name,
                          std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<engine::Material> look, Vec3 at = {}) {
  auto& object = scene.CreateObject(name, &parent);
  auto& renderer = object.AddComponent<engine::MeshRenderer>();
  renderer.mesh = std::move(mesh);
  renderer.SetSharedMaterial(std::move(look));
  object.SetLocalPosition(at);
  return object;
}

// A painted frame on the ground round the origin, width x depth.
std::shared_ptr<engine::Mesh> BayLines(float width, float depth) {
  constexpr float kLine = 0.5f, kHeight = 0.04f;
  content::MeshBuilder b;
  b.Box({0, kHeight / 2, depth / 2}, {width, kHeight, kLine});
  b.Box({0, kHeight / 2, -depth / 2}, {width, kHeight, kLine});
  b.Box({width / 2, kHeight / 2, 0}, {kLine, kHeight, depth});
  b.Box({-width / 2, kHeight / 2, 0}, {kLine, kHeight, depth});
  return b.Build("BayLines");
}

// A sign on a post, its board facing the parent's +Z (and -Z), on the city's atlas.
void AddSignPost(engine::Scene& scene, engine::GameObject& parent, const char* name, Vec3 at, float height,
                 float boardWidth, const std::string& label, const std::shared_ptr<engine::Material>& cityLook) {
  city::Scenery s;
  s.Box({0, height / 2, 0}, {0.25f, height, 0.25f}, city::Paint::Pole);
  city::AddSignBoard(s, {0, height + boardWidth / 10, 0}, boardWidth, boardWidth / 5, label);
  Shape(scene, parent, name, s.BuildWithPlain(name), cityLook, at);
}

void AddMark(engine::Scene& scene, engine::GameObject& zone, const char* name, Vec3 zoneSize, Color paint,
             const char* label, const std::shared_ptr<engine::Material>& cityLook) {
  // The zone stands half its height over the ground.
  auto& mark = scene.CreateObject(name, &zone);
  mark.SetLocalPosition({0, -zoneSize.y / 2, 0});
  Shape(scene, mark, std::string(name) + "Bay", BayLines(zoneSize.x - 2, zoneSize.z - 2), Unlit(name, paint));
  // On the zone's left seen from the gate, clear of the sign over the gate.
  AddSignPost(scene, mark, (std::string(name) + "Sign").c_str(), {-zoneSize.x / 2 - 1.5f, 0, 0}, 3.5f, 6, label,
              cityLook);
}

// A label of the full map: `pivot` of it (0,0 top-left .. 1,1 bottom-right) over `at`.
struct LabelPlace {
  Vec3 at;
  engine::Vec2 pivot{0.5f, 0.5f};
};

void AddLabel(engine::Scene& scene, const MapViews& views, const std::string& place, const std::string& text,
              LabelPlace where, Color board, Color ink) {
  const float width = 24 + 10.5f * static_cast<float>(text.size());
  auto& panel = MakePanel(scene, *views.bigMapScreen, "MapLabel_" + place, At(0, 0, 0, 0, width, 28), board);
  panel.GetComponent<engine::Image>()->raycastTarget = false;
  auto& label = MakeLabel(scene, panel, "MapLabelText", text, {}, 17, ink);
  label.bold = true;
  label.gameObject().GetComponent<engine::Widget>()->Stretch();
  auto& onMap = panel.AddComponent<game::MapLabel>();
  onMap.mapCamera = views.bigMap;
  onMap.place = where.at;
  onMap.pivot = where.pivot;
}

// Beyond the ring road, outside the yard's gate: the yard itself, the way in and the
// player's marker in it stay in sight. The label's edge nearest the city touches the point.
LabelPlace OutsideTheGate(const engine::GameObject& yard) {
  const Vec3 out = GroundHeading(yard);
  LabelPlace place{yard.position() + out * (city::kBlockSize / 2 + city::kRoadWidth + 4)};
  place.pivot = {0.5f - 0.5f * std::round(out.x), 0.5f + 0.5f * std::round(out.z)};
  return place;
}

// In the back half of a block, away from its gate: the forecourt stays in sight.
LabelPlace AtTheBack(const engine::GameObject& site) {
  return {site.position() - GroundHeading(site) * (city::kBlockSize / 4)};
}

void AddLabels(engine::Scene& scene, const MapViews& views, const CityPlaces& city) {
  const Color white = Color::Rgb(0xFFFFFF);
  auto label = [&](const engine::GameObject& site, const std::string& text, auto where, Color board, Color ink) {
    AddLabel(scene, views, site.name(), text, where(site), board, ink);
  };
  for (const CityYard& yard : city.yards)
    label(*yard.lot, std::string(yard.company.company.code) + "  " + yard.company.company.placeName, OutsideTheGate,
          Color::Rgb(yard.company.signColor), white);
  for (const engine::Ref<engine::GameObject>& station : city.stations)
    label(*station, "FUEL", AtTheBack, Color::Rgb(0xC62828), white);
  // The lot's gates face east and west: the label in its north half.
  label(*city.driftLot, "DRIFT LOT", [](const engine::GameObject& lot) { return LabelPlace{lot.position() + Vec3{0, 0, city::kBlockSize / 4}}; },
        Color::Rgb(0x212121), Color::Rgb(0xF2C230));
  // Beside the ramp, clear of its road.
  label(*city.ramp, "RAMP", [](const engine::GameObject& ramp) { return LabelPlace{ramp.position() + Vec3{city::kRoadWidth / 2 + 4, 0, 0}, {0, 0.5f}}; },
        Color::Rgb(0xC3B091), Color::Rgb(0x2B2B2B));
}

}  // namespace

std::shared_ptr<game::StreetGraph> CityStreets() {
  auto streets = std::make_shared<game::StreetGraph>();
  int junction[city::kStreets][city::kStreets];
  for (int k = 0; k < city::kStreets; ++k)
    for (int l = 0; l < city::kStreets; ++l)
      junction[k][l] = streets->AddNode({city::StreetLine(k), 0, city::StreetLine(l)});
  for (int k = 0; k < city::kStreets; ++k)
    for (int l = 0; l + 1 < city::kStreets; ++l) {
      streets->AddEdge(junction[k][l], junction[k][l + 1]);  // north-south street k
      streets->AddEdge(junction[l][k], junction[l + 1][k]);  // east-west street k
    }
  return streets;
}

int AddWayIn(game::StreetGraph& streets, const engine::GameObject& yard, Vec3 zoneAt) {
  const Vec3 out = GroundHeading(yard), centre = yard.position();
  const int street = streets.JoinAt(centre + out * (city::kPitch / 2));
  const int gate = streets.AddNode(centre + out * (city::kBlockSize / 2));
  const int zone = streets.AddNode({zoneAt.x, 0, zoneAt.z});
  streets.AddEdge(street, gate);
  streets.AddEdge(gate, zone);
  return zone;
}

void AddPickupMark(engine::Scene& scene, engine::GameObject& pickupZone,
                   const std::shared_ptr<engine::Material>& cityLook) {
  AddMark(scene, pickupZone, "PickupMark", pickupZone.GetComponent<engine::BoxCollider>()->size, kPickupPaint,
          "PICK UP", cityLook);
}

void AddDeliveryMark(engine::Scene& scene, engine::GameObject& deliveryZone,
                     const std::shared_ptr<engine::Material>& cityLook) {
  AddMark(scene, deliveryZone, "DeliveryMark", deliveryZone.GetComponent<engine::BoxCollider>()->size,
          kDeliveryPaint, "DELIVER", cityLook);
}

void AddStationSign(engine::Scene& scene, engine::GameObject& station, const std::shared_ptr<engine::Material>& cityLook) {
  // A tall sign at the forecourt's open side, over the street's traffic.
  const float half = city::kLotSize / 2;
  AddSignPost(scene, station, "StationSign", {half - 3, 0, half - 1}, 9, 8, "FUEL", cityLook);
}

std::shared_ptr<engine::Mesh> MarkerArrow() {
  content::MeshBuilder b;
  const Vec3 up{0, 1, 0};
  const uint32_t tip = b.Vertex({0, 0, 9}, up), left = b.Vertex({-6, 0, -6}, up), notch = b.Vertex({0, 0, -2}, up),
                 right = b.Vertex({6, 0, -6}, up);
  b.TriangleFacing(tip, right, notch, up);
  b.TriangleFacing(tip, notch, left, up);
  return b.Build("PlayerMarkerArrow");
}

void AddMapGuides(engine::Scene& scene, const MapViews& views, const CityPlaces& city,
                  std::span<const DeliveryZone> deliveries) {
  AddLabels(scene, views, city);

  auto streets = CityStreets();
  auto& routeObject = scene.CreateObject("RouteLine");
  auto look = Unlit("RouteLine", Color::Rgb(0x37E0FF, 0.8f));
  auto& band = routeObject.AddComponent<engine::MeshRenderer>();
  band.SetSharedMaterial(look);
  band.layer = engine::kMapLayer;  // a guide of the maps, not paint on the road
  auto& route = routeObject.AddComponent<game::RouteLine>();
  for (const DeliveryZone& delivery : deliveries)
    route.destinations.push_back({delivery.zone, AddWayIn(*streets, *delivery.yard, delivery.zone->position())});
  route.streets = streets;

  // The pointer at the corner map's rim, over the map.
  auto& holder = scene.CreateObject("CornerMapPointer", views.hud);
  holder.AddComponent<engine::Widget>().Stretch();
  auto& arrow = MakePanel(scene, holder, "MapRimArrow", At(0, 0, 0, 0, 30, 30), kDeliveryPaint);
  arrow.GetComponent<engine::Image>()->cornerRadius = 15;
  arrow.GetComponent<engine::Image>()->raycastTarget = false;
  MakeLabel(scene, arrow, "MapRimArrowHead", "\u25B2", {}, 16, palette::kBackground)
      .gameObject()
      .GetComponent<engine::Widget>()
      ->Stretch();
  arrow.SetActive(false);
  auto& pointer = holder.AddComponent<game::MapRimArrow>();
  pointer.route = &route;
  pointer.cornerMap = views.cornerMap;
  pointer.arrow = &arrow;
}

}  // namespace scenes
