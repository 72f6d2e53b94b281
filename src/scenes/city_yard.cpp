#include "scenes/city_yard.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "kits/ai/path_node.h"
#include "scenes/content/meshes.h"
#include "scenes/content/textures.h"

namespace scenes {
namespace {

using engine::Color;
using engine::Vec3;

constexpr float kPi = 3.14159265358979323846f;

// The loop: a rounded rectangle round the yard's centre, driven clockwise seen from
// above (north up the west straight, east along the north one); +Z is north, +X east.
constexpr float kLoopCenterZ = 40, kLoopHalfX = 60, kLoopHalfZ = 45, kLoopCorner = 18, kRoadWidth = 11;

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

// Points round the loop's centre line, in driving order, with the way the road runs.
struct LoopPoint {
  Vec3 at, heading;
};
std::vector<LoopPoint> LoopLine(float spacing) {
  // Straight, corner, straight, corner ... starting at the south end of the west straight.
  const float x = kLoopHalfX, z = kLoopHalfZ, r = kLoopCorner, cz = kLoopCenterZ;
  std::vector<LoopPoint> out;
  auto straight = [&](Vec3 a, Vec3 b) {
    Vec3 d = b - a;
    int n = std::max(1, static_cast<int>(d.Length() / spacing));
    for (int i = 0; i < n; ++i) out.push_back({a + d * (static_cast<float>(i) / n), engine::Normalized(d)});
  };
  // A quarter turn to the right round `c`, from the angle `startDeg` (0 = east, 90 = north).
  auto corner = [&](Vec3 c, float startDeg) {
    int n = std::max(2, static_cast<int>(r * kPi / 2 / spacing));
    for (int i = 0; i < n; ++i) {
      float a = (startDeg - 90.0f * i / n) * kPi / 180;
      Vec3 p{c.x + r * std::cos(a), 0, c.z + r * std::sin(a)};
      Vec3 h{std::sin(a), 0, -std::cos(a)};
      out.push_back({p, h});
    }
  };
  straight({-x, 0, cz - z + r}, {-x, 0, cz + z - r});   // west, going north
  corner({-x + r, 0, cz + z - r}, 180);                  // north-west
  straight({-x + r, 0, cz + z}, {x - r, 0, cz + z});     // north, going east
  corner({x - r, 0, cz + z - r}, 90);                    // north-east
  straight({x, 0, cz + z - r}, {x, 0, cz - z + r});      // east, going south
  corner({x - r, 0, cz - z + r}, 0);                     // south-east
  straight({x - r, 0, cz - z}, {-x + r, 0, cz - z});     // south, going west
  corner({-x + r, 0, cz - z + r}, -90);                  // south-west
  return out;
}

std::shared_ptr<engine::Mesh> RoadMesh(const std::vector<LoopPoint>& line, float width, float lift) {
  content::MeshBuilder b;
  const std::size_t n = line.size();
  for (std::size_t i = 0; i < n; ++i) {
    const LoopPoint& p = line[i];
    const LoopPoint& q = line[(i + 1) % n];
    Vec3 sp = engine::Normalized(engine::Cross({0, 1, 0}, p.heading)) * (width / 2);
    Vec3 sq = engine::Normalized(engine::Cross({0, 1, 0}, q.heading)) * (width / 2);
    Vec3 up{0, lift, 0};
    float v0 = static_cast<float>(i) * 0.25f, v1 = v0 + 0.25f;
    b.FlatQuad(p.at - sp + up, q.at - sq + up, q.at + sq + up, p.at + sp + up, {0, 1, 0}, {0, v0}, {1, v1});
  }
  return b.Build("LoopRoad");
}

void StaticBox(engine::GameObject& object) { object.AddComponent<engine::BoxCollider>(); }

void MeshBody(engine::GameObject& object) {
  auto& collider = object.AddComponent<engine::MeshCollider>();
  collider.mesh = object.GetComponent<engine::MeshRenderer>()->mesh;
}

}  // namespace

TestGround BuildCityYard(engine::Scene& scene) {
  auto& yard = scene.CreateObject("CityYard");

  auto& sun = scene.CreateObject("Sun", &yard);
  sun.SetLocalEulerAngles({50, -35, 0});
  sun.AddComponent<engine::Light>().intensity = 1.1f;

  // The ground: one flat sheet of triangles for the wheels (rays stay exact far out).
  auto concrete = MakeMaterial("Concrete", Color::Rgb(0xA7A9A2),
                               content::Checks(256, 8, Color::Rgb(0x8E9089), Color::Rgb(0x979992)));
  auto& ground = Place(scene, yard, "Ground", content::Floor({400, 400}, {40, 40}), concrete, {0, 0, 40});
  MeshBody(ground);

  const std::vector<LoopPoint> line = LoopLine(2.0f);
  auto asphalt = MakeMaterial("Asphalt", Color::Rgb(0x8A9099),
                              content::Checks(256, 8, Color::Rgb(0x3A3F47), Color::Rgb(0x41464E)));
  Place(scene, yard, "LoopRoad", RoadMesh(line, kRoadWidth, 0.02f), asphalt, {});
  auto paint = MakeMaterial("RoadLine", Color::Rgb(0xF4F1E8));
  Place(scene, yard, "LoopLine", RoadMesh(line, 0.25f, 0.03f), paint, {});

  // Buildings round the outside of the loop, in four shared colours.
  const Color colours[] = {Color::Rgb(0xC9B79C), Color::Rgb(0x8FA3B8), Color::Rgb(0xB86F52), Color::Rgb(0xD8D2C4)};
  std::shared_ptr<engine::Material> walls[4];
  for (int i = 0; i < 4; ++i) walls[i] = MakeMaterial("Wall", colours[i]);
  const auto& box = content::SharedUnitBox();
  int n = 0;
  for (int i = -5; i <= 5; ++i) {
    for (int side = 0; side < 4; ++side) {
      float along = i * 16.0f;
      Vec3 at = side == 0   ? Vec3{along, 0, kLoopCenterZ + kLoopHalfZ + 22}
                : side == 1 ? Vec3{along, 0, kLoopCenterZ - kLoopHalfZ - 22}
                : side == 2 ? Vec3{kLoopHalfX + 24, 0, kLoopCenterZ + along * 0.8f}
                            : Vec3{-kLoopHalfX - 24, 0, kLoopCenterZ + along * 0.8f};
      float height = 8.0f + static_cast<float>((i * 7 + side * 13 + 40) % 9) * 3.0f;
      at.y = height / 2;
      auto& building = Place(scene, yard, "Building", box, walls[(n++) % 4], at, {11, height, 11});
      StaticBox(building);
    }
  }

  // A jump ramp with a run-up from the south, and a hill to climb and roll down.
  auto orange = MakeMaterial("Ramp", Color::Rgb(0xF28C28),
                             content::Stripes(128, Color::Rgb(0xF28C28), Color::Rgb(0x14202E), 8, true));
  auto& ramp = Place(scene, yard, "Ramp", content::Ramp(7, 2.2f, 10), orange, {-25, 0, 40});
  MeshBody(ramp);
  auto slopeMesh = content::Ramp(10, 3.5f, 24);
  auto grey = MakeMaterial("Slope", Color::Rgb(0x7D8A6A));
  auto& up = Place(scene, yard, "SlopeUp", slopeMesh, grey, {20, 0, 14});
  MeshBody(up);
  auto& top = Place(scene, yard, "SlopeTop", box, grey, {20, 1.75f, 36}, {10, 3.5f, 20});
  StaticBox(top);
  auto& down = Place(scene, yard, "SlopeDown", slopeMesh, grey, {20, 0, 58});
  down.SetLocalEulerAngles({0, 180, 0});
  MeshBody(down);

  // Loose crates that a car can knock over.
  auto wood = MakeMaterial("Crate", Color::Rgb(0xB07A45));
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3 - row; ++col) {
      float x = -6 + col * 1.3f + row * 0.65f;
      auto& crate = Place(scene, yard, "Crate", box, wood, {x, 0.6f + row * 1.2f, 66}, {1.2f, 1.2f, 1.2f});
      crate.AddComponent<engine::BoxCollider>();
      crate.AddComponent<engine::Rigidbody>().mass = 40;
    }
  }

  // The path nodes round the loop, one every 12 m, a braking node before each corner.
  TestGround result;
  auto& path = scene.CreateObject("LoopPath", &yard);
  const std::vector<LoopPoint> sparse = LoopLine(12.0f);
  for (std::size_t i = 0; i < sparse.size(); ++i) {
    auto& node = scene.CreateObject("Node" + std::to_string(i), &path);
    // Keep to the right-hand lane.
    Vec3 right = engine::Normalized(engine::Cross({0, 1, 0}, sparse[i].heading)) * (kRoadWidth / 4);
    node.SetLocalPosition(sparse[i].at + right);
    node.SetLocalRotation(engine::Quat::Euler({0, std::atan2(sparse[i].heading.x, sparse[i].heading.z) * 57.29578f, 0}));
    result.loopNodes.push_back(&node.AddComponent<ai::PathNode>());
  }
  for (std::size_t i = 0; i < result.loopNodes.size(); ++i) {
    ai::PathNode* node = result.loopNodes[i];
    node->nextNode = result.loopNodes[(i + 1) % result.loopNodes.size()];
    node->previousNode = result.loopNodes[(i + result.loopNodes.size() - 1) % result.loopNodes.size()];
    const Vec3 h = sparse[i].heading, hn = sparse[(i + 2) % sparse.size()].heading;
    node->nodeSetting.brake = engine::Dot(h, hn) < 0.95f;
  }

  result.playerStart = {-kLoopHalfX - kRoadWidth / 4, 0.2f, kLoopCenterZ - kLoopHalfZ + kLoopCorner + 4};
  result.playerYaw = 0;
  return result;
}

}  // namespace scenes
