/*
 * Builds a small city backdrop with a truck in front and points the caller's camera at it. The
 * sun, ground, buildings, ramp and truck all hang under one "CityYard" object, while the camera
 * stays where the caller put it in the hierarchy. MakeMaterial prepares materials that several
 * objects can share, and Place turns a mesh and a material into a positioned child, which it
 * returns so that a collider can be added.
 */
#include "scenes/city_yard.h"

#include <memory>

#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "scenes/car_tuning.h"
#include "scenes/content/car_model.h"
#include "scenes/content/meshes.h"
#include "scenes/content/textures.h"

namespace scenes {
namespace {

using engine::Color;
using engine::Vec3;

std::shared_ptr<engine::Material> MakeMaterial(const char* name, Color color,
                                               std::shared_ptr<engine::Texture> texture = nullptr) {
  auto m = std::make_shared<engine::Material>();
  m->name = name;
  m->color = color;
  m->mainTexture = std::move(texture);
  return m;
}

engine::GameObject& Place(engine::Scene& scene, engine::GameObject& parent, const char* name,
                          std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<engine::Material> material, Vec3 at,
                          Vec3 scale = {1, 1, 1}) {
  auto& object = scene.CreateObject(name, &parent);
  auto& renderer = object.AddComponent<engine::MeshRenderer>();
  renderer.mesh = std::move(mesh);
  renderer.SetSharedMaterial(std::move(material));
  object.SetLocalPosition(at);
  object.SetLocalScale(scale);
  return object;
}

}  // namespace

void BuildCityYard(engine::Scene& scene, engine::GameObject& camera) {
  auto& yard = scene.CreateObject("CityYard");

  auto& sun = scene.CreateObject("Sun", &yard);
  sun.SetLocalEulerAngles({50, -35, 0});
  sun.AddComponent<engine::Light>().intensity = 1.1f;

  auto asphalt = MakeMaterial("Asphalt", Color::Rgb(0x8A9099),
                              content::Checks(256, 8, Color::Rgb(0x4A4F57), Color::Rgb(0x51565E)));
  auto& ground = Place(scene, yard, "Ground", content::Floor({400, 400}, {40, 40}), asphalt, {0, 0, 0});
  auto& road = ground.AddComponent<engine::BoxCollider>();
  road.size = {400, 1, 400};
  // Half the box's height below zero, so its top lies at y = 0, level with the visible floor.
  road.center = {0, -0.5f, 0};

  // Blocks of buildings in four shared colours, so the whole city draws in a few batches.
  const Color colours[] = {Color::Rgb(0xC9B79C), Color::Rgb(0x8FA3B8), Color::Rgb(0xB86F52), Color::Rgb(0xD8D2C4)};
  std::shared_ptr<engine::Material> walls[4];
  for (int i = 0; i < 4; ++i) walls[i] = MakeMaterial("Wall", colours[i]);
  const auto& box = content::SharedUnitBox();
  int n = 0;
  // Buildings are 10 wide on a 14 grid, leaving lanes of 4. Skipping the three middle columns puts
  // the nearest walls at x = -23 and 23.
  for (int bx = -4; bx <= 4; ++bx) {
    for (int bz = -1; bz <= 8; ++bz) {
      if (bx >= -1 && bx <= 1) continue;  // the avenue the truck stands on
      // The height varies from block to block but is the same on every run. For bx 2, bz 1 the sum
      // is 67, the remainder 4 and the height 18.
      float height = 6.0f + static_cast<float>((bx * 7 + bz * 13 + 40) % 9) * 3.0f;
      // Lifting the box by half its height stands it on the ground: 18 high means centred at 9.
      // `n` counts only buildings placed, so the colours take turns without gaps.
      Place(scene, yard, "Building", box, walls[(n++) % 4], {bx * 14.0f, height / 2, bz * 14.0f},
            {10, height, 10})
          .AddComponent<engine::BoxCollider>();
    }
  }

  auto ramp = MakeMaterial("Ramp", Color::Rgb(0xF28C28),
                           content::Stripes(128, Color::Rgb(0xF28C28), Color::Rgb(0x14202E), 8, true));
  auto& jump = Place(scene, yard, "Ramp", content::Ramp(6, 2.2f, 9), ramp, {0, 0, 34});
  // Collides with the very mesh that is drawn, so the slope felt is the slope seen.
  jump.AddComponent<engine::MeshCollider>().mesh = jump.GetComponent<engine::MeshRenderer>()->mesh;

  auto& truck = content::BuildCarModel(scene, content::TruckCabLook(), &yard);
  WearSavedTuning(truck);
  truck.SetLocalPosition({0, 0, 6});

  auto& view = camera.AddComponent<engine::Camera>();
  view.background = Color::Rgb(0x9CC3E6);
  view.farClip = 400;
  view.fieldOfView = 55;
  camera.SetLocalPosition({-4.5f, 4.2f, -6});
  // The truck is 4.5 to the side and 12 ahead of the camera, a bearing of about 21 degrees, so the
  // turn of 22 keeps it near the middle. Moving either one means adjusting this angle.
  camera.SetLocalEulerAngles({14, 22, 0});
}

}  // namespace scenes
