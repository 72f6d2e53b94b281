/*
 * Gives the city level its cargo jobs, fuel, maps and adverts. BuildLevelEconomy puts what these
 * share into Links and runs four builders in a fixed order: cargo first, since the maps point at
 * its delivery zones, then fuel, maps and adverts. Each builder makes its panels, buttons and
 * zones and hands them to the game components that work with them; the dialogs start hidden. The
 * panels that hold the game are collected along the way and go to the full map and the adverts, so
 * that neither opens over one.
 */
#include "scenes/level_economy.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/hitch_joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/canvas.h"
#include "game/cargo/companies.h"
#include "game/cargo/etelaat.h"
#include "game/cargo/get_bar.h"
#include "game/cargo/menu_bar.h"
#include "game/cargo/red_bar.h"
#include "game/cargo/send_bar.h"
#include "game/cargo/tanker_manager.h"
#include "game/cargo/trailer.h"
#include "game/frontend/coin_label.h"
#include "game/frontend/level_loader.h"
#include "game/fuel/charge_fuel.h"
#include "game/fuel/fuel_helper.h"
#include "game/fuel/fuel_manager.h"
#include "game/map/hide_big_map.h"
#include "game/map/player_on_map.h"
#include "game/map/show_big_map.h"
#include "game/vehicle/game_drive_camera.h"
#include "game/rewards/controller.h"
#include "kits/ads/ad_config.h"
#include "kits/blink_animation.h"
#include "kits/minimap/minimap.h"
#include "kits/toast.h"
#include "scenes/content/meshes.h"
#include "scenes/content/tanker_model.h"
#include "scenes/hud_layout.h"
#include "scenes/map_guides.h"
#include "scenes/scene_names.h"
#include "scenes/ui_kit.h"

namespace scenes {
namespace {

using engine::Color;
using engine::Vec3;

// Every call makes a new material, so parts meant to share one have to be given the same returned
// pointer, as the route markers of all yards are.
std::shared_ptr<engine::Material> Paint(const char* name, Color color, bool unlit = false) {
  auto m = std::make_shared<engine::Material>();
  m->name = name;
  m->color = color;
  m->unlit = unlit;
  return m;
}

// Adds a drawn child without a collider, at a place in the parent's space. The object is returned
// so that a caller can hang more on it or change its layer, as the wheels and the player's marker
// need.
engine::GameObject& Solid(engine::Scene& scene, engine::GameObject& parent, const char* name,
                          std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<engine::Material> paint, Vec3 at) {
  auto& object = scene.CreateObject(name, &parent);
  auto& renderer = object.AddComponent<engine::MeshRenderer>();
  renderer.mesh = std::move(mesh);
  renderer.SetSharedMaterial(std::move(paint));
  object.SetLocalPosition(at);
  return object;
}

// A trigger box, which bodies pass through; the caller adds the component that gives it a purpose.
// The place is the box's centre, so a zone 4 high at y 2 reaches from 0 to 4 over its parent's
// origin.
engine::GameObject& Zone(engine::Scene& scene, engine::GameObject& parent, const std::string& name, Vec3 at,
                         Vec3 size) {
  auto& zone = scene.CreateObject(name, &parent);
  zone.SetLocalPosition(at);
  auto& box = zone.AddComponent<engine::BoxCollider>();
  box.isTrigger = true;
  box.size = size;
  return zone;
}

// Lives only as long as BuildLevelEconomy runs. Components therefore have to be given the pointers
// inside it, and a listener mustn't capture it.
struct Links {
  game::ScrambledPrefs* prefs;
  engine::GameObject* canvas;  // the economy's own panels, over the HUD
  engine::GameObject* hud;
  const LevelSoFar& level;
};

// What the cargo part makes that the maps point at.
struct Cargo {
  std::vector<DeliveryZone> deliveries;  // in the table's order
  std::vector<engine::GameObject*> pausingPanels;  // the board and the delivery dialog
};

// --- cargo jobs -------------------------------------------------------------------

// Where a yard's pickup and delivery zones stand, in the yard's space (gate at +Z).
constexpr Vec3 kPickupAt{0, 2, 16}, kPickupSize{16, 4, 10};
// Along z the delivery box covers -16 to 0 and the pickup box 11 to 21, so a yard's two zones
// don't overlap and have 11 between them.
constexpr Vec3 kDeliveryAt{0, 2, -8}, kDeliverySize{18, 4, 16};
constexpr float kMarkerHeight = 60;
constexpr float kMarkerOverStreet = 10;  // the player's marker on the maps  // the route marker, seen from across the city

engine::GameObject& BuildBoard(engine::Scene& scene, const Links& l, game::MenuBar& board) {
  auto& panel = MakePanel(scene, *l.canvas, "MenuUi", At(0.5f, 0.5f, 0, 0, 900, 520), palette::kPanelDark);
  MakeLabel(scene, panel, "BoardTitle", "CARGO", At(0.5f, 0, 0, 20, 600, 56), 40).bold = true;
  std::array<engine::Ref<engine::Button>*, 8> bars{&board.Bar1, &board.Bar2, &board.Bar3, &board.Bar4,
                                                   &board.Bar5, &board.Bar6, &board.Bar7, &board.Bar8};
  // Pointers to the board's numbered fields, so that the loop can fill them by index. The first
  // two bars have no lock, so the lock of bar k is entry k - 3: bar 3 takes Lock3 at 0 and bar 8
  // takes Lock8 at 5.
  std::array<engine::Ref<engine::GameObject>*, 6> locks{&board.Lock3, &board.Lock4, &board.Lock5,
                                                        &board.Lock6, &board.Lock7, &board.Lock8};
  for (int k = 1; k <= 8; ++k) {
    // Two rows of four. Bar 6 gets row 1 and column 1, so it sits at x -315 + 210 = -105 and y 110
    // + 150 = 260. The columns lie at -315, -105, 105 and 315, even on both sides of the panel's
    // middle.
    const int row = (k - 1) / 4, column = (k - 1) % 4;
    const std::string name = "Bar" + std::to_string(k);
    auto& bar = MakeButton(scene, panel, name, "CARGO " + std::to_string(k),
                           At(0.5f, 0, -315 + column * 210.0f, 110 + row * 150.0f, 190, 120), palette::kButton, 24);
    *bars[static_cast<std::size_t>(k - 1)] = &bar;
    if (k >= 3) {
      InDisplayFont(*engine::FirstChildText(bar.gameObject()), 16);  // a cargo's name, or its price
      auto& lock = MakePanel(scene, bar.gameObject(), "Lock" + std::to_string(k), At(1, 0, -6, 6, 44, 30),
                             palette::kDanger);
      MakeLabel(scene, lock, "LockText", "LOCK", {}, 14).gameObject().GetComponent<engine::Widget>()->Stretch();
      // A tap on the lock's corner has to reach the bar beneath, so the lock's image takes none.
      lock.GetComponent<engine::Image>()->raycastTarget = false;
      *locks[static_cast<std::size_t>(k - 3)] = &lock;
    }
  }
  board.Neshan = &MakeLabel(scene, panel, "Neshan", "", At(0, 1, 120, -50, 80, 50), 36, palette::kAccent);
  board.NeshanFarsi = &InDisplayFont(MakeLabel(scene, panel, "NeshanFarsi", "", At(0, 1, 210, -50, 460, 50), 30), 16);
  board.Kheir = &MakeButton(scene, panel, "Kheir", "CLOSE", At(1, 1, -30, -24, 180, 64), palette::kDanger);
  panel.SetActive(false);
  return panel;
}

// A tanker trailer: a barrel with dished ends on a ladder chassis (content/tanker_model.h),
// two axles at the back, the kingpin at the front.
engine::GameObject& BuildTrailer(engine::Scene& scene, int number) {
  // The number runs from 1 to 8 and picks its colour at number - 1, so a ninth trailer needs a
  // ninth colour.
  static constexpr uint32_t kTankColors[] = {0xD8D8D8, 0xE0B040, 0x3C7DD9, 0xC8402F,
                                             0x3FA35B, 0x8A5BD6, 0xF08A24, 0x303030};
  const float length = 9, wheelRadius = 0.5f;
  auto& root = scene.CreateObject("Tanker" + std::to_string(number));
  auto& body = root.AddComponent<engine::Rigidbody>();
  body.mass = 1400;
  body.angularDrag = 0.3f;
  // The mass sits low, at 1.0 where the hull's middle is at 1.9, which makes the trailer harder to
  // tip. It also lies half a unit behind the middle, towards the axles.
  body.centerOfMass = {0, 1.0f, -0.5f};
  auto& chassis = scene.CreateObject("Chassis", &root);
  auto& hull = chassis.AddComponent<engine::BoxCollider>();
  hull.size = {2.3f, 2.2f, length};
  // A floor at 0.8 plus half the hull's height of 2.2: the box reaches from 0.8 to 3.0 and stays
  // clear of the road.
  hull.center = {0, 0.8f + 1.1f, 0};
  auto tank = Paint("TankerPaint", Color::Rgb(kTankColors[number - 1]));
  tank->reflectivity = 0.3f;
  auto frame = Paint("TrailerFrame", Color::Rgb(0x26282C));
  auto steel = Paint("TrailerTrim", Color::Rgb(0xB9BFC6));
  steel->reflectivity = 0.5f;
  const content::TankerMeshes& looks = content::Tanker(scene.engine(), length, 2.0f);
  Solid(scene, root, "Tank", looks.tank, tank, {});
  Solid(scene, root, "TankTrim", looks.trim, steel, {});
  Solid(scene, root, "Frame", looks.frame, frame, {});
  Solid(scene, root, "TailLamps", looks.lamps, Paint("TrailerLamp", Color::Rgb(0xE3262E), true), {});
  auto& trailer = root.AddComponent<game::Trailer>();
  auto& hitch = root.AddComponent<engine::HitchJoint>();
  hitch.anchor = {0, 1.0f, length / 2 + 0.2f};
  trailer.hitch = &hitch;
  auto tyre = Paint("TrailerTyre", Color::Rgb(0x1A1A1A));
  auto hub = Paint("TrailerHub", Color::Rgb(0xC9CED6));
  hub->reflectivity = 0.4f;
  // One tyre and one rim for every trailer's wheels, so that they draw together.
  static const auto wheelMesh = content::Wheel(wheelRadius, 0.35f);
  static const auto rimMesh = content::Rim(content::RimStyle::SolidDisc, wheelRadius * 0.62f, 0.3f, 20);
  // With a length of 9 the axles are at z -3.3 and -2.1, each with a wheel at x -1 and 1, so the
  // trailer has four. The rim is a child of the tyre and moves with it.
  for (float z : {-length / 2 + 1.2f, -length / 2 + 2.4f})
    for (float x : {-1.0f, 1.0f}) {
      auto& model = Solid(scene, root, "TrailerWheel", wheelMesh, tyre, {x, wheelRadius, z});
      Solid(scene, model, "TrailerRim", rimMesh, hub, {});
      auto& holder = scene.CreateObject("TrailerWheelCollider", &root);
      // The collider hangs 0.15 above the model, half of the 0.3 suspension travel, so that the
      // wheel is at its modelled height when the suspension is at mid travel.
      holder.SetLocalPosition({x, wheelRadius + 0.15f, z});
      auto& wheel = holder.AddComponent<engine::WheelCollider>();
      wheel.radius = wheelRadius;
      wheel.suspensionDistance = 0.3f;
      wheel.mass = 30;
      trailer.wheels.push_back({&wheel, &model, false});
    }
  // Starts inactive: all eight trailers are built during the load, and none stands in the city
  // until it is switched on.
  root.SetActive(false);
  return root;
}

// The board and the delivery dialog are made before the loop over the yards, which adds each
// yard's zones to both. The lists grow together, so index i means the same yard in Green, Red,
// Companies and deliveries.
Cargo BuildCargo(engine::Scene& scene, const Links& l) {
  auto& place = scene.CreateObject("PlaceName").AddComponent<game::PlaceNameController>();
  auto& toast = scene.CreateObject("Toast").AddComponent<kits::Toast>();
  toast.ToastText = "Not enough coins for this cargo";
  toast.ToastPanel = &MakePanel(scene, *l.canvas, "ToastPanel", At(0.5f, 1, 0, -150, 640, 64), palette::kPanelDark);
  toast.ToastLabel = &MakeLabel(scene, *toast.ToastPanel, "ToastLabel", "", At(0.5f, 0.5f, 0, 0, 600, 50), 24);

  auto& board = scene.CreateObject("MenuBar").AddComponent<game::MenuBar>();
  board.prefs = l.prefs;
  board.Toast = &toast;
  board.Place = &place;
  board.MenuUi = &BuildBoard(scene, l, board);

  // Under the corner map, on the driving screen and beside the full map alike.
  auto& info = MakePanel(scene, *l.canvas, "Etelaat", hud::kDestination, palette::kPanelDark);
  auto& mirror = info.AddComponent<game::Etelaat>();
  mirror.Menu = &board;
  mirror.Neshan = &MakeLabel(scene, info, "Neshan", "", At(0, 0.5f, 8, 0, 40, 48), 30, palette::kAccent);
  mirror.NeshanFarsi = &InDisplayFont(MakeLabel(scene, info, "NeshanFarsi", "", At(0, 0.5f, 52, 0, 236, 48), 22), 12);
  info.SetActive(false);
  // The job's panel is shared: the board and the delivery dialog below both point at it.
  board.Etelaat = &info;

  auto& dialog = MakePanel(scene, *l.canvas, "RedUi", At(0.5f, 0.5f, 0, 0, 620, 300), palette::kPanelDark);
  MakeLabel(scene, dialog, "RedTitle", "DELIVERED", At(0.5f, 0, 0, 30, 560, 60), 44).bold = true;
  MakeLabel(scene, dialog, "RedPay", "+" + game::GroupThousands(game::RedBar::kDeliveryCoins), At(0.5f, 0, 0, 110, 560, 50), 36, palette::kAccent);
  auto& delivery = dialog.AddComponent<game::RedBar>();
  delivery.prefs = l.prefs;
  delivery.Etelaat = &info;
  delivery.RedUi = &dialog;
  delivery.Ok = &MakeButton(scene, dialog, "Ok", "OK", At(0.5f, 1, 0, -30, 240, 70), palette::kAccent);
  dialog.SetActive(false);

  auto marker = Paint("RouteMarker", Color::Rgb(0x37E0FF, 0.9f), true);
  Cargo made;
  std::vector<engine::GameObject*> deliveryZones;  // one per company
  for (const CityYard& yard : l.level.city.yards) {
    const game::cargo::Company& company = yard.company.company;
    engine::GameObject* lot = &*yard.lot;
    auto& pickup = Zone(scene, *lot, "SendBar", kPickupAt, kPickupSize);
    AddPickupMark(scene, pickup, l.level.city.atlas);
    auto& send = pickup.AddComponent<game::SendBar>();
    send.prefs = l.prefs;
    send.Place = &place;
    send.InPlaceName = company.placeName;
    send.SendUI = board.MenuUi;
    board.Green.push_back(&pickup);
    delivery.Green.push_back(&pickup);

    auto& drop = Zone(scene, *lot, company.code, kDeliveryAt, kDeliverySize);
    AddDeliveryMark(scene, drop, l.level.city.atlas);
    drop.AddComponent<game::GetBar>().RedUI = &dialog;
    // Lifted by half its height, 30, so that a cylinder centred on its origin starts at the zone's
    // middle and rises from there. As a child of the zone it is shown and hidden with it.
    Solid(scene, drop, "RouteMarker", content::Cylinder(1.5f, kMarkerHeight), marker, {0, kMarkerHeight / 2, 0});
    drop.SetActive(false);
    delivery.Red.push_back(&drop);
    deliveryZones.push_back(&drop);
    made.deliveries.push_back({lot, &drop});
    // The destinations stay empty in this pass, since the zones of the later yards don't exist
    // yet. The loops below fill them by index: with three yards A, B and C, A gets B and C, and B
    // gets A and C.
    board.Companies.push_back({company, {}});
  }
  // Each company sends its cargo to all the others, in the board's order.
  for (std::size_t c = 0; c < board.Companies.size(); ++c)
    for (std::size_t d = 0; d < deliveryZones.size(); ++d)
      if (d != c) board.Companies[c].destinations.push_back(deliveryZones[d]);

  auto& tankers = scene.CreateObject("TankerManager").AddComponent<game::TankerManager>();
  tankers.prefs = l.prefs;
  for (int n = 1; n <= 8; ++n) tankers.Tankers.push_back(&BuildTrailer(scene, n));
  // The job's own panel isn't among these, as it stays up while driving.
  made.pausingPanels = {board.MenuUi.get(), &dialog};
  return made;
}

// --- fuel -------------------------------------------------------------------------

// Returns the station's panel and the empty tank's, which hold the game while shown.
std::vector<engine::GameObject*> BuildFuel(engine::Scene& scene, const Links& l) {
  auto& fuel = scene.CreateObject("FuelManager").AddComponent<game::FuelManager>();
  fuel.prefs = l.prefs;
  fuel.FuelIcon = l.level.hud.fuelIcon;
  // The icon comes with the level's HUD, which must have been built already; only the blinking is
  // added here.
  fuel.FuelIcon->AddComponent<kits::BlinkAnimation>();
  auto& empty = MakePanel(scene, *l.canvas, "FuelEmpty", At(0.5f, 0.5f, 0, 0, 620, 300), palette::kPanelDark);
  MakeLabel(scene, empty, "FuelEmptyTitle", "OUT OF FUEL", At(0.5f, 0, 0, 30, 560, 60), 44).bold = true;
  MakeLabel(scene, empty, "FuelEmptyPrice", "Refuel here: " + std::to_string(game::kRefuelPrice), At(0.5f, 0, 0, 110, 560, 50), 30, palette::kMuted);
  fuel.FB = &MakeButton(scene, empty, "FB", "REFUEL", At(0.5f, 1, -140, -30, 250, 70), palette::kAccent);
  fuel.RescueBTN = &MakeButton(scene, empty, "RescueBTN", "FREE 10", At(0.5f, 1, 140, -30, 250, 70), palette::kTeal);
  empty.SetActive(false);
  fuel.FuelEmpty = &empty;

  auto& station = MakePanel(scene, *l.canvas, "ChargeFuelUI", At(0.5f, 0.5f, 0, 0, 620, 300), palette::kPanelDark);
  MakeLabel(scene, station, "StationTitle", "FUEL STATION", At(0.5f, 0, 0, 30, 560, 60), 44).bold = true;
  MakeLabel(scene, station, "StationPrice", "Fill the tank: " + std::to_string(game::kRefuelPrice), At(0.5f, 0, 0, 110, 560, 50), 30, palette::kMuted);
  auto& charge = station.AddComponent<game::ChargeFuel>();
  charge.prefs = l.prefs;
  charge.ChargeFuelUI = &station;
  charge.Buy = &MakeButton(scene, station, "Buy", "BUY", At(0.5f, 1, -130, -30, 220, 70), palette::kAccent);
  charge.Close = &MakeButton(scene, station, "Close", "CLOSE", At(0.5f, 1, 130, -30, 220, 70), palette::kButton);
  station.SetActive(false);
  for (const engine::Ref<engine::GameObject>& site : l.level.city.stations) {
    // Each station gets its own sign and trigger zone, but all the zones point at the one station
    // panel, which is why that is made first.
    AddStationSign(scene, *site, l.level.city.atlas);
    // On the forecourt, between the pumps.
    Zone(scene, *site, "FuelZone", {0, 2, 12}, {16, 4, 10}).AddComponent<game::FuelHelper>().GhargeFuel = &station;
  }
  return {&station, &empty};
}

// --- maps ---------------------------------------------------------------------------

// `pausingPanels`: the panels that hold the game while they are open (the full map does
// not open over them).
void BuildMaps(engine::Scene& scene, const Links& l, const std::vector<DeliveryZone>& deliveries,
               const std::vector<engine::GameObject*>& pausingPanels) {
  // A child of the HUD, so the corner map is switched on and off with it.
  auto& mini = scene.CreateObject("MinimapCamera", l.hud);
  auto& miniView = mini.AddComponent<engine::Camera>();
  miniView.fieldOfView = 50;
  miniView.farClip = 400;
  miniView.depth = 2;
  // The corner map's frame of 200 by 210 at 24, 72 becomes x 0.019, y 1 - 282 / 720 = 0.608, width
  // 0.156 and height 0.292. The y is turned over because the layout counts from the top and the
  // viewport from the bottom.
  miniView.viewport = hud::CornerMapViewport();
  miniView.plainView = true;
  miniView.layers = engine::kWorldLayer | engine::kMapLayer;
  mini.AddComponent<kits::Minimap>().height = 150;

  // The marker sits under a parent lifted so that -2180 puts it just over the traffic:
  // low enough that on the full map it stands on the route, which lies on the streets.
  auto& markers = scene.CreateObject("MapMarkers");
  markers.SetPosition({0, 2180 + kMarkerOverStreet, 0});
  auto& marker = Solid(scene, markers, "PlayerMarker", MarkerArrow(), Paint("PlayerMarker", Color::Rgb(0xFF3B30), true),
                       {0, game::PlayerOnMap::kMarkerHeight, 0});
  marker.GetComponent<engine::MeshRenderer>()->layer = engine::kMapLayer;  // not over the car when driving
  marker.AddComponent<game::PlayerOnMap>();

  // High enough over the middle of the city to take in the ramp south of it and the
  // yards' labels beyond the ring road.
  auto& bigMap = scene.CreateObject("BigMapCamera");
  bigMap.SetPosition({0, 650, -40});
  bigMap.SetRotation(engine::Quat::Euler({90, 0, 0}));
  auto& bigView = bigMap.AddComponent<engine::Camera>();
  bigView.fieldOfView = 55;
  bigView.farClip = 1200;
  bigView.depth = 3;
  bigView.background = Color::Rgb(0x2E4A2E);
  bigView.plainView = true;
  bigView.layers = engine::kWorldLayer | engine::kMapLayer;
  // The title and the close button hang under the camera's object, so they come and go with the
  // full map and need no switching of their own.
  auto& screen = scene.CreateObject("MapScreen", &bigMap);
  screen.AddComponent<engine::Canvas>().sortOrder = 20;
  screen.AddComponent<engine::Widget>().Stretch();
  MakeLabel(scene, screen, "MapTitle", "CITY MAP", At(0, 0, hud::kEdge, 16, 296, 56), 40).bold = true;
  // The components that close and open the map stay outside the camera's object, which is inactive
  // while the map is closed.
  auto& hide = scene.CreateObject("HideBigMap").AddComponent<game::HideBigMap>();
  hide.HideeBigMap = &MakeButton(scene, screen, "HideeBigMap", "CLOSE", At(1, 0, -30, 28, 200, 64), palette::kDanger);

  auto& show = scene.CreateObject("ShowBigMap").AddComponent<game::ShowBigMap>();
  show.BigMapCamera = &bigMap;
  show.DriveCamera = &l.level.driving.camera->gameObject();
  show.UI = l.hud;
  show.OpenBigMap = &MakeButton(scene, *l.hud, "OpenBigMap", "MAP", hud::kMapButton, palette::kTeal, hud::kCompactFont);
  for (engine::GameObject* panel : pausingPanels) show.PausingPanels.push_back(panel);
  hide.bg = &show;

  // The guides need both map views and the cargo part's deliveries, so they come after all of
  // these. The full map is switched off last, once everything on it is in place.
  AddMapGuides(scene, {&bigView, &screen, &miniView, l.hud}, l.level.city, deliveries);
  bigMap.SetActive(false);
}

// --- adverts ------------------------------------------------------------------------

// An advert's message waits while one of `pausingPanels` holds the game.
void BuildAdverts(engine::Scene& scene, const Links& l, const std::vector<engine::GameObject*>& pausingPanels) {
  const ads::AdConfig config = ads::LoadShippedAdConfig();
  auto& controller = scene.CreateObject("AdController").AddComponent<game::Controller>();
  controller.prefs = l.prefs;
  controller.TOKEN = config.token;
  for (const ads::UnitConfig& unit : config.units) controller.units.push_back({unit.name, unit.code});
  auto& offer = MakeButton(scene, *l.hud, "AD", "+" + std::to_string(game::Controller::kRewardCoins) + " VIDEO",
                           hud::kAdvertButton, palette::kAccent, hud::kCompactFont);
  engine::Ref<game::Controller> ref = &controller;
  // Calling front() on an empty list is undefined, so a config without units gives an empty name
  // instead. The offer asks for the first unit only.
  const std::string unitName = config.units.empty() ? std::string() : config.units.front().name;
  // The name is copied into the listener, since config is gone when this function returns. The
  // controller is reached through a ref that is checked at each press.
  offer.AddListener([ref, unitName] {
    if (ref) ref->LoadAdByUnits(unitName);
  });
  controller.AD = &offer.gameObject();

  auto& panel = MakePanel(scene, *l.canvas, "AdMsg", At(0.5f, 0.5f, 0, 0, 700, 260), palette::kPanelDark);
  controller.AdMsg = &panel;
  for (engine::GameObject* paused : pausingPanels) controller.PausingPanels.push_back(paused);
  controller.message = &InDisplayFont(MakeLabel(scene, panel, "AdMessage", "", At(0.5f, 0, 0, 50, 640, 80), 32), 18);
  engine::GameObject* panelObject = &panel;
  MakeButton(scene, panel, "AdMsgClose", "OK", At(0.5f, 1, 0, -30, 220, 70), palette::kAccent)
      .AddListener([panelObject] { panelObject->SetActive(false); });
  panel.SetActive(false);
}

}  // namespace

// Needs the level's save store, HUD, pause menu, city and driving camera to exist already, as the
// code here and in the builders uses them directly.
void BuildLevelEconomy(engine::Scene& scene, const LevelSoFar& level) {
  Links links{level.base.prefs.get(), &MakeCanvas(scene, "EconomyCanvas", 5), &*level.hud.hud, level};
  Cargo cargo = BuildCargo(scene, links);
  // The panels that hold the game while they are open: the job board, the cargo dialog,
  // the station, the empty tank and the pause menu.
  std::vector<engine::GameObject*> pausing = cargo.pausingPanels;
  // The list starts with the board and the delivery dialog and grows by the station, the empty
  // tank and the pause menu to five panels. It has to be complete before the maps and the adverts
  // are built, because they copy it entry by entry.
  for (engine::GameObject* panel : BuildFuel(scene, links)) pausing.push_back(panel);
  pausing.push_back(&*level.pause.panel);
  BuildMaps(scene, links, cargo.deliveries, pausing);
  BuildAdverts(scene, links, pausing);
}

}  // namespace scenes
