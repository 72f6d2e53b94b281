#include "scenes/showroom.h"

#include <cmath>

#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/garage/turntable.h"
#include "scenes/car_tuning.h"
#include "scenes/content/car_model.h"
#include "scenes/content/meshes.h"
#include "scenes/content/textures.h"
#include "scenes/content/vehicle_roster.h"
#include "scenes/showroom_physics.h"

namespace scenes {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec3;

constexpr float kPi = 3.14159265358979323846f;
constexpr float kRadToDeg = 180.0f / kPi;
constexpr float kFloorY = -0.06f;  // the turntable's top is at 0, where the car stands

const Color kNavy = Color::Rgb(0x14202E);
constexpr float kTruckDisplayScale = 0.68f;
// The backdrop's upright light strips, by compass angle from +Z.
constexpr float kStripAngles[] = {-120, -95, -70, 70, 95, 120, 160, -160};

// Euler angles (degrees) that put `target` at (ndcX, ndcY) of a view from `eye` with
// this vertical field of view and aspect.
Vec3 AimAt(Vec3 eye, Vec3 target, float ndcX, float ndcY, float fovY, float aspect) {
  Vec3 d = engine::Normalized(target - eye);
  float yaw = std::atan2(d.x, d.z);
  float pitch = std::asin(-d.y);  // positive looks down
  float tanY = std::tan(fovY / kRadToDeg * 0.5f);
  float offX = std::atan(ndcX * tanY * aspect);
  float offY = std::atan(ndcY * tanY);
  return {(pitch + offY) * kRadToDeg, (yaw - offX) * kRadToDeg, 0};
}

GameObject& Renderable(engine::Scene& scene, GameObject& parent, const std::string& name,
                       std::shared_ptr<engine::Mesh> mesh, Color color, bool unlit = false,
                       std::shared_ptr<engine::Texture> texture = nullptr) {
  GameObject& o = scene.CreateObject(name, &parent);
  auto& r = o.AddComponent<engine::MeshRenderer>();
  r.mesh = std::move(mesh);
  auto m = std::make_shared<engine::Material>();
  m->name = name;
  m->color = color;
  m->unlit = unlit;
  m->mainTexture = std::move(texture);
  r.SetSharedMaterial(std::move(m));
  return o;
}

// The inside of a vertical cylinder's arc: a backdrop that curves round the car.
std::shared_ptr<engine::Mesh> BackdropMesh(float radius, float height, float fromDeg, float toDeg) {
  content::MeshBuilder b;
  const int segments = 48;
  std::vector<uint32_t> low, high;
  for (int i = 0; i <= segments; ++i) {
    float a = (fromDeg + (toDeg - fromDeg) * i / segments) / kRadToDeg;
    Vec3 dir{std::sin(a), 0, std::cos(a)};
    Vec3 inward = dir * -1.0f;
    float u = static_cast<float>(i) / segments * 4;
    low.push_back(b.Vertex(dir * radius, inward, {u, 1}));
    high.push_back(b.Vertex(dir * radius + Vec3{0, height, 0}, inward, {u, 0}));
  }
  for (int i = 0; i < segments; ++i) {
    float a = (fromDeg + (toDeg - fromDeg) * (i + 0.5f) / segments) / kRadToDeg;
    Vec3 inward{-std::sin(a), 0, -std::cos(a)};
    b.TriangleFacing(low[i], high[i], high[i + 1], inward);
    b.TriangleFacing(low[i], high[i + 1], low[i + 1], inward);
  }
  return b.Build("ShowroomBackdrop");
}

void PlaceCamera(GameObject& object, const ShowroomShot& shot, float depth) {
  auto* camera = object.GetComponent<engine::Camera>();
  if (!camera) camera = &object.AddComponent<engine::Camera>();
  camera->fieldOfView = shot.fieldOfView;
  camera->nearClip = 0.1f;
  camera->farClip = 80;
  camera->background = kNavy;
  camera->clearColor = true;
  camera->depth = depth;
  object.SetLocalPosition(shot.eye);
  object.SetLocalEulerAngles(shot.eulerDegrees);
}

}  // namespace

ShowroomShot MainShowroomShot() {
  // From the front left, a little above the roof; the car to the right of the menu.
  ShowroomShot s;
  s.fieldOfView = 36;
  s.eye = {-5.3f, 1.75f, 5.1f};
  s.eulerDegrees = AimAt(s.eye, {0, 0.62f, -0.1f}, 0.36f, -0.08f, s.fieldOfView, 16.0f / 9.0f);
  return s;
}

ShowroomShot TuningShowroomShot() {
  // Closer, from the front right, nearer the wheels; the car stands above the shop
  // panel that covers the lower third of the screen.
  ShowroomShot s;
  s.fieldOfView = 34;
  const Vec3 target{0, 0.55f, 0};
  s.eye = target + Vec3{4.4f, 0.8f, 4.1f} * 1.14f;
  s.eulerDegrees = AimAt(s.eye, target, 0.2f, 0.17f, s.fieldOfView, 16.0f / 9.0f);
  return s;
}

GameObject& BuildShowroom(engine::Scene& scene, GameObject& mainCamera, GameObject& tuningCamera) {
  GameObject& room = scene.CreateObject("Showroom");

  // The sun of the studio: from above the front left, warm.
  GameObject& sun = scene.CreateObject("ShowroomLight", &room);
  sun.SetLocalEulerAngles({52, 140, 0});
  auto& light = sun.AddComponent<engine::Light>();
  light.color = Color{1.0f, 0.96f, 0.9f, 1};
  light.intensity = 1.05f;
  light.environment = content::StudioEnvironment({std::begin(kStripAngles), std::end(kStripAngles)});

  // Floor, turntable and its glowing rim. The floor reaches just past the backdrop's foot
  // (in 3 m tiles, a grout line through the table's centre): any further would only be
  // drawn under the wall.
  GameObject& floor = Renderable(scene, room, "ShowroomFloor", content::Floor({36, 36}, {12, 12}), {1, 1, 1, 1}, false,
                                 content::ShowroomFloorTexture());
  floor.SetLocalPosition({0, kFloorY, 0});
  GameObject& turntable =
      Renderable(scene, room, "Turntable", content::Cylinder(3.1f, -kFloorY, 72), Color::Rgb(0x1E2F42));
  turntable.SetLocalPosition({0, kFloorY / 2, 0});
  // Marks round the table's edge show it turning.
  for (int i = 0; i < 24; ++i) {
    const float a = static_cast<float>(i) * 15 / kRadToDeg;
    GameObject& mark = Renderable(scene, turntable, "TurntableMark", content::SharedUnitBox(),
                                  i % 6 == 0 ? Color::Rgb(0xF28C28) : Color::Rgb(0x2A4058), i % 6 == 0);
    mark.SetLocalPosition({std::sin(a) * 2.85f, -kFloorY / 2 + 0.002f, std::cos(a) * 2.85f});
    mark.SetLocalEulerAngles({0, static_cast<float>(i) * 15, 0});
    mark.SetLocalScale({0.07f, 0.004f, 0.34f});
  }
  GameObject& rim = Renderable(scene, room, "TurntableRim", content::Cylinder(3.18f, -kFloorY * 0.5f, 72),
                               Color::Rgb(0xF28C28), true);
  rim.SetLocalPosition({0, kFloorY * 0.75f, 0});
  // The car's soft shadow turns with the table, as the car on it does.
  GameObject& shadow = Renderable(scene, turntable, "CarShadow", content::Floor(1, 1), {1, 1, 1, 1}, false,
                                  content::SoftShadowTexture());
  shadow.SetLocalPosition({0, 0.004f - kFloorY / 2, 0});
  shadow.SetLocalScale({2.9f, 1, 5.6f});
  AddShowroomGround(scene, room);

  // The backdrop: a dark curved wall behind the car with upright light strips on it.
  const float radius = 15, height = 10;
  Renderable(scene, room, "Backdrop", BackdropMesh(radius, height, -180, 180), {1, 1, 1, 1}, true,
             content::StudioBackdropTexture())
      .SetLocalPosition({0, kFloorY, 0});
  for (float deg : kStripAngles) {
    float a = deg / kRadToDeg;
    bool teal = std::fabs(deg) < 100;
    GameObject& strip = Renderable(scene, room, "LightStrip", content::SharedUnitBox(),
                                   teal ? Color::Rgb(0x2BB3A3) : Color::Rgb(0xF4F1E8), true);
    strip.SetLocalPosition({std::sin(a) * (radius - 0.3f), 3.2f, std::cos(a) * (radius - 0.3f)});
    strip.SetLocalEulerAngles({0, deg, 0});
    strip.SetLocalScale({0.5f, 5.0f, 0.08f});
  }
  // A low orange line along the foot of the wall.
  GameObject& cove = Renderable(scene, room, "CoveLight", BackdropMesh(radius - 0.05f, 0.08f, -180, 180),
                                Color::Rgb(0xF28C28), true);
  cove.SetLocalPosition({0, kFloorY + 0.25f, 0});
  // The room stands still (only the table turns): drawn from batches made once, and no
  // flat shadows pressed from its walls and floor every frame.
  for (GameObject* part : room.children())
    if (part != &turntable && part->GetComponent<engine::MeshRenderer>()) part->SetStatic(true);

  // The roster's cars, all on the same spot; the first one shows until the showroom
  // component picks the car on show.
  GameObject& cars = scene.CreateObject("ShowroomCars");
  const auto& roster = content::VehicleRoster();
  for (std::size_t i = 0; i < roster.size(); ++i) {
    GameObject& car = BuildTunedCar(scene, roster[i].look, &cars, [&](GameObject& model) {
      // Trucks stand smaller in the studio so that they fit the same camera as the cars.
      if (roster[i].look.style == content::BodyStyle::TruckCab)
        model.SetLocalScale(Vec3{1, 1, 1} * kTruckDisplayScale);
      StandOnWheels(scene, model, roster[i].look);
      // The studio's cameras stay outside the car, whose windows are not see-through.
      if (GameObject* cabin = model.FindChild("Cabin")) cabin->SetActive(false);
    });
    car.SetActive(i == 0);
  }

  turntable.AddComponent<game::Turntable>().ShowroomCars = &cars;

  PlaceCamera(mainCamera, MainShowroomShot(), 0);
  PlaceCamera(tuningCamera, TuningShowroomShot(), 1);
  return cars;
}

}  // namespace scenes
