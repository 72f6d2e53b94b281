// The procedural content: meshes face the way their normals point (clockwise from
// outside), textures have their size, car models carry every part tag.
#include <gtest/gtest.h>

#include <set>

#include "engine/engine.h"
#include "engine/platform.h"
#include "engine/render/mesh_renderer.h"
#include "scenes/content/car_model.h"
#include "scenes/content/meshes.h"
#include "scenes/content/textures.h"

namespace {

using engine::Vec3;

// Every triangle's front face (clockwise seen from outside: cross(b - a, c - a) points
// out) agrees with its vertices' normals.
void ExpectFacesAgreeWithNormals(const engine::Mesh& mesh, double minAgreeing = 1.0) {
  // The loop below reads three indices a step, so a leftover one or two would run past the end. A
  // failed ASSERT leaves only this helper, and the calling test goes on to its next mesh.
  ASSERT_EQ(mesh.indices.size() % 3, 0u) << mesh.name;
  ASSERT_EQ(mesh.normals.size(), mesh.positions.size()) << mesh.name;
  ASSERT_EQ(mesh.uvs.size(), mesh.positions.size()) << mesh.name;
  ASSERT_GT(mesh.triangleCount(), 0u) << mesh.name;
  std::size_t agree = 0;
  for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
    uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
    // Checked before the positions are read. The normals were found to be as many as the
    // positions, so this one bound covers both arrays.
    ASSERT_LT(std::max({a, b, c}), mesh.positions.size()) << mesh.name;
    Vec3 face = engine::Cross(mesh.positions[b] - mesh.positions[a], mesh.positions[c] - mesh.positions[a]);
    // The sum is left unnormalised because only the sign of the dot product counts. A triangle
    // without area has a zero cross product and so counts as not agreeing.
    Vec3 n = mesh.normals[a] + mesh.normals[b] + mesh.normals[c];
    if (engine::Dot(face, n) > 0) ++agree;
  }
  // With the default of 1.0 a single wrong triangle fails the mesh. A share of 0.9 on 12 triangles
  // would ask for 10.8, so 11 of them.
  EXPECT_GE(static_cast<double>(agree), minAgreeing * mesh.triangleCount()) << mesh.name;
}

TEST(Content, PrimitivesFaceOutwards) {
  auto box = content::Box({2, 1, 3});
  EXPECT_EQ(box->triangleCount(), 12u);
  ExpectFacesAgreeWithNormals(*box);
  // The helper would pass a box whose winding and normals were both turned inwards. This loop
  // leaves the normals out: for a box around the origin the centroid of each triangle points
  // outwards, so on the +x face both the cross product and the centroid have a positive x.
  for (std::size_t i = 0; i < box->indices.size(); i += 3) {
    const Vec3& a = box->positions[box->indices[i]];
    const Vec3& b = box->positions[box->indices[i + 1]];
    const Vec3& c = box->positions[box->indices[i + 2]];
    EXPECT_GT(engine::Dot(engine::Cross(b - a, c - a), (a + b + c) * (1.0f / 3)), 0);
  }
  ExpectFacesAgreeWithNormals(*content::Cylinder(0.5f, 2, 16));
  ExpectFacesAgreeWithNormals(*content::Sphere(1, 8, 16));
  ExpectFacesAgreeWithNormals(*content::Floor(10, 5));
  ExpectFacesAgreeWithNormals(*content::Ramp(3, 1, 6));
  ExpectFacesAgreeWithNormals(*content::Wheel(0.34f, 0.25f));
  ExpectFacesAgreeWithNormals(*content::Coil(0.1f, 0.01f, 0.3f, 5));
  // The cast from a plain counter relies on the styles being numbered from 0 without gaps.
  for (int r = 0; r < content::kRimStyleCount; ++r)
    ExpectFacesAgreeWithNormals(*content::Rim(static_cast<content::RimStyle>(r), 0.22f, 0.25f));
  // The floor faces up and repeats its texture `tiles` times.
  auto floor = content::Floor({8, 4}, {4, 2});
  for (const Vec3& n : floor->normals) EXPECT_FLOAT_EQ(n.y, 1);
  // Repeats are coordinates beyond 1: with tiles {4, 2} u runs up to 4 across the floor. Only u is
  // measured here.
  float maxU = 0;
  for (auto uv : floor->uvs) maxU = std::max(maxU, uv.x);
  EXPECT_FLOAT_EQ(maxU, 4);
  // The pointers are compared, not the shapes: both calls must give the same mesh object, which is
  // what lets many boxes be drawn as instances of one mesh.
  EXPECT_EQ(content::SharedUnitBox().get(), content::SharedUnitBox().get());
}

TEST(Content, RimStylesDiffer) {
  // The triangle count stands for the shape. The set drops duplicates, so two styles with equal
  // counts fail the test even if they look different.
  std::set<std::size_t> sizes;
  for (int r = 0; r < content::kRimStyleCount; ++r)
    sizes.insert(content::Rim(static_cast<content::RimStyle>(r), 0.22f, 0.25f)->triangleCount());
  EXPECT_EQ(sizes.size(), static_cast<std::size_t>(content::kRimStyleCount));
}

TEST(Content, TexturesHaveTheirSizeAndPaint) {
  // Four bytes a pixel: a 64 by 64 texture holds 16384. A missing texture ends only this lambda,
  // before it is dereferenced.
  auto check = [](const content::TexturePtr& t, int w, int h) {
    ASSERT_TRUE(t);
    EXPECT_EQ(t->width, w);
    EXPECT_EQ(t->height, h);
    EXPECT_EQ(t->pixels.size(), static_cast<std::size_t>(w) * h * 4);
  };
  check(content::Stripes(64, {1, 0, 0, 1}, {0, 0, 1, 1}, 4), 64, 64);
  check(content::Checks(64, 8, {0, 0, 0, 1}, {1, 1, 1, 1}), 64, 64);
  check(content::ShowroomFloorTexture(), 256, 256);
  check(content::SoftShadowTexture(), 128, 128);
  check(content::SideStripeDecal({1, 0, 0, 1}, {1, 1, 1, 1}), 512, 128);
  auto checks = content::Checks(64, 8, {0, 0, 0, 1}, {1, 1, 1, 1});
  // These are red bytes: pixel 0 is in the first, black cell, and pixel 8 of the same row starts
  // at byte 32, in a white one.
  EXPECT_EQ(checks->pixels[0], 0);
  EXPECT_EQ(checks->pixels[8 * 4], 255);  // the next cell along the top row
  for (int l = 0; l < content::kLogoCount; ++l) {
    auto logo = content::LogoTexture(static_cast<content::Logo>(l), {1, 0.5f, 0, 1}, {1, 1, 1, 1}, 128);
    check(logo, 128, 128);
    int painted = 0, clear = 0;
    // Starting at 3 and stepping by 4 visits the alpha bytes alone. Half-transparent edge pixels,
    // from 5 to 250, count neither as painted nor as clear.
    for (std::size_t i = 3; i < logo->pixels.size(); i += 4) {
      painted += logo->pixels[i] > 250;
      clear += logo->pixels[i] < 5;
    }
    // At least 1639 of the 16384 pixels must be opaque, so an almost empty logo fails.
    EXPECT_GT(painted, 128 * 128 / 10) << content::LogoName(static_cast<content::Logo>(l));
    EXPECT_GT(clear, 0) << "a logo has a transparent surround";
  }
}

// The parameter picks the look: 0 the sports car, 1 the sedan, anything else the truck cab.
class CarModel : public ::testing::TestWithParam<int> {};

TEST_P(CarModel, CarriesEveryPartTagAndARimPerWheel) {
  engine::Engine e(std::make_unique<engine::HeadlessPlatform>(), nullptr, 1);
  content::CarLook look = GetParam() == 0   ? content::SportsCarLook()
                          : GetParam() == 1 ? content::SedanLook()
                                            : content::TruckCabLook();
  // Without this the spoiler's mesh would be empty, and the tag loop below accepts an empty mesh
  // only for the roof and the hood.
  look.spoiler = true;
  e.scenes().Register("car", [look](engine::SceneRecipe& r) {
    r.AddStage([look](engine::Scene& s) {
      // One car hangs under a holder and is found by its path, the other has no parent. Two cars
      // of one look are needed for the sharing checks at the end.
      auto& holder = s.CreateObject("ShowroomCars");
      content::BuildCarModel(s, look, &holder);
      content::BuildCarModel(s, look, nullptr).SetLocalPosition({5, 0, 0});
    });
  });
  e.scenes().LoadNow("car");
  e.Frame(1.0 / 60);
  engine::Scene& s = *e.scene();
  engine::GameObject* root = s.Find("ShowroomCars/" + look.displayName);
  ASSERT_NE(root, nullptr);
  for (const std::string& tag : content::AllPartTags()) {
    auto tagged = s.FindAllWithTag(tag);
    ASSERT_FALSE(tagged.empty()) << tag;
    for (auto* o : tagged) {
      // The suspension tag marks the wheels; their coil spring shows the travel.
      if (tag == content::part_tags::kSuspension) {
        EXPECT_EQ(o->name().rfind("Wheel_", 0), 0u) << o->name();
        // From here on the checks for this tag run on the spring, as the wheel object is only the
        // tagged parent.
        o = o->FindChild("Spring");
        ASSERT_NE(o, nullptr);
      }
      auto* r = o->GetComponent<engine::MeshRenderer>();
      ASSERT_NE(r, nullptr) << tag;
      ASSERT_TRUE(r->mesh) << tag;
      ASSERT_TRUE(r->sharedMaterial()) << tag;
      // The stock roof and hood are panels of the body; their tuning parts start as "none".
      const bool startsEmpty = tag == content::part_tags::kRoof || tag == content::part_tags::kHood;
      // Comparing two bools checks both ways: a roof or hood with triangles fails, and so does any
      // other part without them.
      EXPECT_EQ(r->mesh->triangleCount() == 0, startsEmpty) << tag;
      for (uint32_t i : r->mesh->indices) ASSERT_LT(i, r->mesh->positions.size()) << tag;
    }
  }
  std::size_t wheels = 0;
  // Only direct children are counted, so the wheels must hang straight from the model's root.
  for (auto* child : root->children())
    if (child->name().rfind("Wheel_", 0) == 0) {
      ++wheels;
      ASSERT_NE(child->FindChild("Rim"), nullptr);
      EXPECT_EQ(child->FindChild("Rim")->tag(), content::part_tags::kRim);
      EXPECT_NE(child->FindChild("Tyre"), nullptr);
    }
  EXPECT_EQ(wheels, GetParam() == 2 ? 6u : 4u);
  // This makes 12 rims for the truck cab and 8 for the others. A rim tag on anything besides a
  // wheel's rim would break the count.
  EXPECT_EQ(s.FindAllWithTag(content::part_tags::kRim).size(), wheels * 2);  // two cars
  EXPECT_NE(root->FindChild("Wheel_FL"), nullptr);
  EXPECT_NE(root->FindChild("Wheel_RR"), nullptr);
  EXPECT_EQ(root->FindChild("Body")->tag(), content::part_tags::kBody);

  // Both cars share meshes and materials; a tuned part gets its own material.
  auto bodies = s.FindAllWithTag(content::part_tags::kBody);
  ASSERT_EQ(bodies.size(), 2u);
  auto* a = bodies[0]->GetComponent<engine::MeshRenderer>();
  auto* b = bodies[1]->GetComponent<engine::MeshRenderer>();
  EXPECT_EQ(a->mesh.get(), b->mesh.get());
  EXPECT_EQ(a->sharedMaterial().get(), b->sharedMaterial().get());
  // Writing through material() gives this renderer a material of its own, which its
  // sharedMaterial() returns from then on. Writing through sharedMaterial() would recolour both
  // cars. The check below needs a look whose body is not already this blue.
  a->material().color = {0, 0, 1, 1};
  EXPECT_NE(b->sharedMaterial()->color, a->sharedMaterial()->color);

  engine::Vec3 size = content::CarDimensions(look);
  EXPECT_GT(size.z, size.x);
  EXPECT_GT(size.y, 1.0f);
}

// A new value needs its own branch in the test: 3 would build the truck cab but expect four
// wheels.
INSTANTIATE_TEST_SUITE_P(Styles, CarModel, ::testing::Values(0, 1, 2));

TEST(Content, ALookWithoutASpoilerWearsTheEmptyOneWhereTuningFindsIt) {
  engine::Engine e(std::make_unique<engine::HeadlessPlatform>(), nullptr, 1);
  e.scenes().Register("car", [](engine::SceneRecipe& r) {
    r.AddStage([](engine::Scene& s) { content::BuildCarModel(s, content::SedanLook()); });
  });
  e.scenes().LoadNow("car");
  e.Frame(1.0 / 60);
  // The path starts with the sedan look's display name, which names the model's root, so renaming
  // the look breaks this lookup.
  auto* spoiler = e.scene()->Find("Kamion Sedan/SpoilerMount/Spoiler");
  ASSERT_NE(spoiler, nullptr);
  EXPECT_EQ(spoiler->tag(), content::part_tags::kSpoiler);
  EXPECT_TRUE(spoiler->activeInHierarchy());
  // The renderer and its mesh exist with no triangles, so nothing shows, yet a search by tag still
  // finds an object to put a spoiler on.
  EXPECT_EQ(spoiler->GetComponent<engine::MeshRenderer>()->mesh->triangleCount(), 0u);
  EXPECT_EQ(e.scene()->FindWithTag(content::part_tags::kSpoiler), spoiler);
}

}  // namespace
