#include "scenes/content/cabin.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "scenes/content/meshes.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec3;

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDialX = 0.08f;  // the cluster's two dials either side of its middle

std::shared_ptr<engine::Material> CabinMaterial(const char* name, Color color) {
  auto m = std::make_shared<engine::Material>();
  m->name = name;
  m->color = color;
  return m;
}

struct CabinLook {
  std::shared_ptr<engine::Material> trim = CabinMaterial("CabinTrim", Color::Rgb(0x23272E));
  std::shared_ptr<engine::Material> seat = CabinMaterial("CabinSeat", Color::Rgb(0x3A3F47));
  std::shared_ptr<engine::Material> wheel = CabinMaterial("CabinWheel", Color::Rgb(0x15171B));
  std::shared_ptr<engine::Material> skin = CabinMaterial("CabinHands", Color::Rgb(0xC98E68));
  std::shared_ptr<engine::Material> dial = CabinMaterial("CabinDial", Color::Rgb(0xE9EEF2));
  std::shared_ptr<engine::Material> needle = CabinMaterial("CabinNeedle", Color::Rgb(0xD9483B));
};

const CabinLook& Look() {
  static const CabinLook look;
  return look;
}

GameObject& Piece(engine::Scene& scene, GameObject& parent, const char* name, std::shared_ptr<engine::Mesh> mesh,
                  std::shared_ptr<engine::Material> material) {
  GameObject& object = scene.CreateObject(name, &parent);
  auto& r = object.AddComponent<engine::MeshRenderer>();
  r.mesh = std::move(mesh);
  r.SetSharedMaterial(std::move(material));
  return object;
}

// The wheel in its own frame: the rim round the Y axis (its column), three spokes.
std::shared_ptr<engine::Mesh> WheelMesh() {
  static const std::shared_ptr<engine::Mesh> mesh = [] {
    MeshBuilder b;
    const float r = 0.19f, tube = 0.017f;
    const int segments = 20;
    for (int i = 0; i < segments; ++i) {
      float a0 = 2 * kPi * i / segments, a1 = 2 * kPi * (i + 1) / segments;
      b.CylinderBetween({r * std::sin(a0), 0, r * std::cos(a0)}, {r * std::sin(a1), 0, r * std::cos(a1)}, tube, 8);
    }
    b.CylinderBetween({0, -0.03f, 0}, {0, 0.03f, 0}, 0.05f, 14);
    for (float a : {kPi / 2, -kPi / 2, kPi}) b.CylinderBetween({}, {r * std::sin(a), 0, r * std::cos(a)}, 0.012f, 6);
    return b.Build("SteeringWheel");
  }();
  return mesh;
}

std::shared_ptr<engine::Mesh> HandsMesh() {
  static const std::shared_ptr<engine::Mesh> mesh = [] {
    MeshBuilder b;
    const float r = 0.19f;
    // At ten to two (the rim's top is its +Z).
    for (float side : {-1.0f, 1.0f}) {
      float a = side * kPi * 0.33f;
      Vec3 at{r * std::sin(a), 0.02f, r * std::cos(a)};
      b.Box(at, {0.07f, 0.05f, 0.09f}, engine::Quat::AngleAxis(side * 35, {0, 1, 0}));
      b.CylinderBetween(at, at + Vec3{side * 0.05f, 0.24f, -0.14f}, 0.035f, 8);  // forearms towards the driver
    }
    return b.Build("DriverHands");
  }();
  return mesh;
}

std::shared_ptr<engine::Mesh> SeatMesh() {
  static const std::shared_ptr<engine::Mesh> mesh = [] {
    MeshBuilder b;
    b.Box({0, 0.06f, 0.05f}, {0.5f, 0.12f, 0.5f});
    b.Box({0, 0.4f, -0.2f}, {0.5f, 0.62f, 0.12f}, engine::Quat::AngleAxis(-12, {1, 0, 0}));
    b.Box({0, 0.8f, -0.26f}, {0.26f, 0.18f, 0.1f});
    return b.Build("CabinSeat");
  }();
  return mesh;
}

// Where the seat's base stands in the car.
Vec3 SeatPlace(const CabinFrame& f) { return {f.eye.x, f.floorY + 0.1f * f.scale, f.eye.z - 0.05f * f.scale}; }

std::shared_ptr<engine::Mesh> GaugesMesh() {
  static const std::shared_ptr<engine::Mesh> mesh = [] {
    MeshBuilder b;
    for (float x : {-kDialX, kDialX}) b.CylinderBetween({x, 0, 0}, {x, 0, -0.01f}, 0.06f, 18);
    return b.Build("CabinGauges");
  }();
  return mesh;
}

// Along the needle's +Y from its hub, lying in its XY plane.
std::shared_ptr<engine::Mesh> NeedleMesh() {
  static const std::shared_ptr<engine::Mesh> mesh = [] {
    MeshBuilder b;
    b.Box({0, 0.022f, 0}, {0.006f, 0.052f, 0.003f});
    b.CylinderBetween({0, 0, -0.002f}, {0, 0, 0.002f}, 0.008f, 10);
    return b.Build("DialNeedle");
  }();
  return mesh;
}

}  // namespace

float SeatHeightScale(const CabinFrame& f) {
  constexpr float kHeadroom = 0.03f;
  float scale = f.scale;
  if (!f.roofAt) return scale;
  const Vec3 seatAt = SeatPlace(f);
  for (const Vec3& p : SeatMesh()->positions) {
    if (p.y <= 0) continue;
    const float room = f.roofAt(seatAt.x + p.x * f.scale, seatAt.z + p.z * f.scale) - kHeadroom - seatAt.y;
    scale = std::min(scale, std::max(0.0f, room) / p.y);
  }
  return scale;
}

GameObject& BuildCabin(engine::Scene& scene, GameObject& carRoot, const CabinFrame& f) {
  const CabinLook& look = Look();
  GameObject& cabin = scene.CreateObject("Cabin", &carRoot);
  const float k = f.scale;
  const float driverX = f.eye.x;

  GameObject& seat = Piece(scene, cabin, "Seat", SeatMesh(), look.seat);
  seat.SetLocalPosition(SeatPlace(f));
  seat.SetLocalScale({k, f.seatHeightScale ? *f.seatHeightScale : SeatHeightScale(f), k});

  // The dashboard: a slab across the cabin under the windscreen, its top at the window line.
  const float dashDepth = std::min(0.35f * k, f.dashFrontZ - f.dashZ);
  const float dashHeight = std::max(0.2f, (f.beltY - f.floorY) * 0.55f);
  auto& dash = Piece(scene, cabin, "CabinDash", SharedUnitBox(), look.trim);
  dash.SetLocalPosition({0, f.beltY - dashHeight / 2, f.dashZ + dashDepth / 2});
  dash.SetLocalScale({f.halfWidth * 2, dashHeight, dashDepth});

  // The cluster faces the driver, just above the wheel's hub line.
  auto& gauges = Piece(scene, cabin, "Gauges", GaugesMesh(), look.dial);
  gauges.SetLocalPosition({driverX, f.beltY - 0.06f * k, f.dashZ - 0.002f});
  gauges.SetLocalScale({k, k, k});

  // The wheel between the driver and the dashboard, its column leaning back towards the
  // driver: its local Y axis points at the driver's chest.
  GameObject& wheel = Piece(scene, cabin, "SteeringWheel", WheelMesh(), look.wheel);
  const float wheelZ = f.eye.z + (f.dashZ - f.eye.z) * 0.62f;
  wheel.SetLocalPosition({driverX, f.beltY - f.wheelDrop * k, wheelZ});
  wheel.SetLocalEulerAngles({-62, 0, 0});
  wheel.SetLocalScale({k, k, k});
  Piece(scene, wheel, "Hands", HandsMesh(), look.skin);

  GameObject& eye = scene.CreateObject("DriverEye", &cabin);
  eye.SetLocalPosition(f.eye);
  eye.SetLocalEulerAngles({f.eyePitch, 0, 0});
  return cabin;
}

GameObject& AddDialNeedle(engine::Scene& scene, GameObject& cabin, int dial, float tiltX, float tiltY) {
  GameObject* gauges = cabin.FindChild("Gauges");
  GameObject& mount = scene.CreateObject(dial == 0 ? "LeftDial" : "RightDial", gauges ? gauges : &cabin);
  mount.SetLocalPosition({dial == 0 ? -kDialX : kDialX, 0, -0.013f});
  // The dial's frame faces the driver (+Z towards the seat) and, at rest, points the
  // needle to the lower left; the mount takes the tilt back out so that the needle's own
  // tilted orientation lands in that frame.
  const engine::Quat face = engine::Quat::AngleAxis(180, {0, 1, 0}) * engine::Quat::AngleAxis(135, {0, 0, 1});
  const engine::Quat tilt = engine::Quat::Euler({tiltX, tiltY, 0});
  mount.SetLocalRotation(face * tilt.Inverse());
  GameObject& needle = Piece(scene, mount, "Needle", NeedleMesh(), Look().needle);
  needle.SetLocalEulerAngles({tiltX, tiltY, 0});
  return needle;
}

}  // namespace content
