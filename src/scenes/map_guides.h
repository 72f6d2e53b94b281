#pragma once
// What leads the player round the city, added to the level's economy:
//   - the streets as a graph (every junction, and a way in through each yard's gate to
//     its delivery zone) and RouteLine, the way to the lit delivery zone on both maps;
//   - on the full map a label over each yard, fuel station, the drift lot and the ramp
//     (MapLabel_<place>), and an arrow for the player that points the way the car faces;
//   - on the corner map's rim an arrow towards a destination beyond its edge;
//   - marks on the ground: a painted bay and a sign in each pickup zone (PickupMark) and
//     in each delivery zone (DeliveryMark, shown with its zone), a sign at each fuel
//     station (StationSign).
#include <memory>
#include <span>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/scene.h"
#include "engine/render/material.h"
#include "game/map/street_graph.h"
#include "scenes/city/city_stages.h"

namespace scenes {

// The city's junctions and the streets between them.
std::shared_ptr<game::StreetGraph> CityStreets();
// Adds the way in from the street before `yard`'s gate to its zone at `zoneAt`; returns
// the zone's node.
int AddWayIn(game::StreetGraph& streets, const engine::GameObject& yard, engine::Vec3 zoneAt);

// The signs are drawn on the city's atlas, `cityLook`.
void AddPickupMark(engine::Scene& scene, engine::GameObject& pickupZone,
                   const std::shared_ptr<engine::Material>& cityLook);
void AddDeliveryMark(engine::Scene& scene, engine::GameObject& deliveryZone,
                     const std::shared_ptr<engine::Material>& cityLook);
void AddStationSign(engine::Scene& scene, engine::GameObject& station, const std::shared_ptr<engine::Material>& cityLook);

struct MapViews {
  engine::Camera* bigMap;
  engine::GameObject* bigMapScreen;  // the full map's canvas
  engine::Camera* cornerMap;
  engine::GameObject* hud;           // the driving screen, where the corner map is
};
// A yard and the delivery zone in it.
struct DeliveryZone {
  engine::GameObject* yard;
  engine::GameObject* zone;
};
// The route to the delivery zones, the labels of the city's places and the corner map's
// arrow.
void AddMapGuides(engine::Scene& scene, const MapViews& views, const CityPlaces& city,
                  std::span<const DeliveryZone> deliveries);
// The player's marker: an arrowhead lying flat, pointing along +Z, 15 m long.
std::shared_ptr<engine::Mesh> MarkerArrow();

}  // namespace scenes
