/*
 * Models the shop's add-on parts from boxes, cylinders and eight-cornered solids, in metres around
 * each mount's origin. Slab and Wing add shapes to a MeshBuilder that the caller owns, and the
 * caller then builds the mesh and appends it to its list. The five public functions build their
 * list on the first call and hand out the same one afterwards, so the meshes are shared between
 * cars and must not be edited for a single car.
 */
#include "scenes/content/tuning_meshes.h"

#include <cmath>

#include "scenes/content/meshes.h"

namespace content {
namespace {

using engine::Vec3;

// Gives a real mesh without geometry, so item 0 can be handled like the other items, with no null
// check.
std::shared_ptr<engine::Mesh> None(const char* name) { return MeshBuilder{}.Build(name); }

// A slab whose top face may be narrower and whose ends differ in height: corners of the
// bottom at y0, the top at the given heights at the rear (z0) and the front (z1).
void Slab(MeshBuilder& b, float halfWidth, float topHalfWidth, float z0, float z1, float y0, float topRear,
          float topFront) {
  // Hexahedron gets the bottom four corners and then the top four, both starting at the left front
  // and going round the same way. The struts in Wing keep this order too.
  Vec3 c[8] = {{-halfWidth, y0, z1},          {halfWidth, y0, z1},          {halfWidth, y0, z0},
               {-halfWidth, y0, z0},          {-topHalfWidth, topFront, z1}, {topHalfWidth, topFront, z1},
               {topHalfWidth, topRear, z0},   {-topHalfWidth, topRear, z0}};
  b.Hexahedron(c);
}

// A wing: a plate at `height` held by two struts, with end plates.
void Wing(MeshBuilder& b, float halfWidth, float height, float chord, float thickness, float endPlate) {
  // The plate reaches from 0.7 chord behind the origin to 0.3 ahead, so its middle is at -0.2
  // chord, where the end plates are centred. The top is higher at the rear: for height 0.24 and
  // thickness 0.02 it rises from 0.236 to 0.252.
  Slab(b, halfWidth, halfWidth, -chord * 0.7f, chord * 0.3f, height - thickness, height + thickness * 0.6f,
       height - thickness * 0.2f);
  for (float sx : {-1.0f, 1.0f}) {
    float x = sx * halfWidth * 0.55f;
    // The foot starts 2 cm below the origin, so no gap shows above the deck, and the top is set 5
    // cm back, so the strut leans rearwards.
    Vec3 strut[8] = {{x - 0.02f, -0.02f, 0.03f}, {x + 0.02f, -0.02f, 0.03f}, {x + 0.02f, -0.02f, -0.03f},
                     {x - 0.02f, -0.02f, -0.03f}, {x - 0.02f, height, -0.02f}, {x + 0.02f, height, -0.02f},
                     {x + 0.02f, height, -0.08f}, {x - 0.02f, height, -0.08f}};
    b.Hexahedron(strut);
    if (endPlate > 0) b.Box({sx * halfWidth, height, -chord * 0.2f}, {0.015f, endPlate, chord * 1.1f});
  }
}

std::shared_ptr<engine::Mesh> Built(MeshBuilder& b, const char* name) { return b.Build(name); }

}  // namespace

const MeshList& RimMeshes() {
  static const MeshList rims = [] {
    const float r = RimRadiusFor(kReferenceTyreRadius), w = kReferenceTyreWidth;
    MeshList list = {Rim(RimStyle::FiveSpoke, r, w, 36), Rim(RimStyle::TenSpoke, r, w, 36),
                     Rim(RimStyle::SolidDisc, r, w, 36), Rim(RimStyle::Turbine, r, w, 36)};
    // A fifth: turbine blades behind five broad spokes, at each level of the two.
    const engine::Mesh &fiveSpoke = *list[0], &turbine = *list[3];
    // The spokes are moved 4 mm towards the rim's face, so that they stand in front of the blades
    // and surfaces at the same depth don't flicker.
    auto twin = [](const engine::Mesh& blades, const engine::Mesh& spokes) {
      MeshBuilder b;
      b.Append(blades, engine::Mat4{});
      b.Append(spokes, engine::Mat4::Trs({0.004f, 0, 0}, {}, {1, 1, 1}));
      return b.Build("RimTwinSpoke");
    };
    auto twinSpoke = twin(turbine, fiveSpoke);
    // The coarser levels are combined in the same way, so the rim keeps both layers at a distance.
    // Both source rims must have these levels, since the pointers are dereferenced unchecked.
    twinSpoke->middle = twin(*turbine.middle, *fiveSpoke.middle);
    twinSpoke->coarser = twin(*turbine.coarser, *fiveSpoke.coarser);
    twinSpoke->outline = SharedNothing();
    list.push_back(std::move(twinSpoke));
    return list;
  }();
  return rims;
}

const MeshList& SpoilerMeshes() {
  static const MeshList spoilers = [] {
    MeshList list = {None("SpoilerNone")};
    MeshBuilder lip;
    Slab(lip, 0.72f, 0.7f, -0.12f, 0.06f, -0.01f, 0.07f, 0.01f);
    list.push_back(Built(lip, "SpoilerLip"));
    MeshBuilder wing;
    Wing(wing, 0.74f, 0.24f, 0.2f, 0.02f, 0.12f);
    list.push_back(Built(wing, "SpoilerWing"));
    MeshBuilder gt;
    Wing(gt, 0.8f, 0.38f, 0.28f, 0.03f, 0.2f);
    // It starts at 0.43, just above the main plate's highest edge at 0.38 + 0.6 * 0.03 = 0.398,
    // and reaches further back.
    Slab(gt, 0.78f, 0.78f, -0.3f, -0.12f, 0.43f, 0.47f, 0.44f);  // the second element
    list.push_back(Built(gt, "SpoilerGT"));
    return list;
  }();
  return spoilers;
}

const MeshList& RoofMeshes() {
  static const MeshList roofs = [] {
    MeshList list = {None("RoofNone")};
    MeshBuilder scoop;
    // The top falls from 0.13 at the front to roof level at the rear, so the tall end faces
    // forward.
    Slab(scoop, 0.22f, 0.16f, -0.3f, 0.22f, -0.02f, 0.0f, 0.13f);
    list.push_back(Built(scoop, "RoofScoop"));
    MeshBuilder rack;
    for (float sx : {-1.0f, 1.0f}) {
      rack.Box({sx * 0.46f, 0.05f, 0}, {0.04f, 0.035f, 0.95f});
      for (float z : {-0.38f, 0.38f}) rack.Box({sx * 0.46f, -0.01f, z}, {0.05f, 0.11f, 0.06f});
    }
    for (float z : {-0.3f, 0.0f, 0.3f}) rack.Box({0, 0.055f, z}, {0.92f, 0.025f, 0.03f});
    list.push_back(Built(rack, "RoofRack"));
    MeshBuilder bar;
    bar.Box({0, 0.1f, 0.3f}, {1.0f, 0.07f, 0.07f});
    // Four lamps at x = -0.36, -0.12, 0.12 and 0.36, set forward of the bar's centre so that they
    // show on its front.
    for (int i = 0; i < 4; ++i) bar.Box({-0.36f + 0.24f * i, 0.1f, 0.345f}, {0.16f, 0.06f, 0.02f});
    for (float sx : {-1.0f, 1.0f}) bar.Box({sx * 0.42f, 0.03f, 0.3f}, {0.04f, 0.08f, 0.05f});
    list.push_back(Built(bar, "RoofLightBar"));
    return list;
  }();
  return roofs;
}

const MeshList& HoodMeshes() {
  static const MeshList hoods = [] {
    MeshList list = {None("HoodNone")};
    // The large hood: a power bulge with an intake at its rear, drawn at 2.7 times
    // this size (about 1 m wide, 1 m long and 10 cm high on the car).
    const float k = 1.0f / kLargeHoodScale;
    MeshBuilder large;
    Slab(large, 0.5f * k, 0.34f * k, -0.5f * k, 0.5f * k, -0.01f * k, 0.11f * k, 0.015f * k);
    large.Box({0, 0.075f * k, -0.5f * k}, {0.5f * k, 0.06f * k, 0.04f * k});  // the intake's lip
    list.push_back(Built(large, "HoodPowerBulge"));
    MeshBuilder vent;
    Slab(vent, 0.1f, 0.08f, -0.16f, 0.16f, -0.005f, 0.03f, 0.01f);
    const auto one = vent.Build("HoodVent");
    MeshBuilder twin;
    for (float sx : {-1.0f, 1.0f}) twin.Append(*one, engine::Mat4::Trs({sx * 0.3f, 0, 0}, {}, {1, 1, 1}));
    list.push_back(Built(twin, "HoodVents"));
    return list;
  }();
  return hoods;
}

const MeshList& ExhaustMeshes() {
  static const MeshList exhausts = [] {
    auto pipes = [](std::initializer_list<float> xs, float radius, const char* name, float tip = 0) {
      MeshBuilder b;
      for (float x : xs) {
        // The pipe starts 0.3 ahead of the bumper, hidden under the body. A tip overlaps the
        // pipe's last 2 cm, which leaves no gap between them; tip 0 means a plain pipe.
        b.CylinderBetween({x, 0, 0.3f}, {x, 0, -0.04f}, radius, 16);
        if (tip > 0) b.CylinderBetween({x, 0, -0.02f}, {x, 0, -0.09f}, tip, 16);
      }
      auto mesh = b.Build(name);
      mesh->outline = SharedNothing();  // under the body
      return mesh;
    };
    return MeshList{pipes({-0.45f, 0.45f}, 0.045f, "ExhaustTwin"),
                    pipes({-0.48f, -0.36f, 0.36f, 0.48f}, 0.042f, "ExhaustQuad"),
                    pipes({0.0f}, 0.075f, "ExhaustCentre"),
                    pipes({-0.3f, 0.3f}, 0.04f, "ExhaustTrumpets", 0.07f)};
  }();
  return exhausts;
}

}  // namespace content
