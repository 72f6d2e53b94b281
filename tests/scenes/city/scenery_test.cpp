// A scenery mesh and its plain version: fine detail only in the first, stand-ins only in
// the second, everything else in both, each where its frame puts it.
#include "scenes/city/scenery.h"

#include <gtest/gtest.h>

namespace scenes::city {
namespace {

TEST(Scenery, FineDetailAndPlainStandInsGoToTheirOwnVersion) {
  Scenery s;
  s.SetFrame({100, 0, 0}, 0);
  s.Box({0, 1, 0}, {2, 2, 2}, Paint::Concrete);                    // in both: 10 triangles
  s.Fine([&] { s.Box({0, 3, 0}, {1, 1, 1}, Paint::Pole); });       // fine: 10
  s.PlainOnly([&] {                                                 // plain only: 1; fine inside it: 10
    s.Triangle({0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 0, -1}, Paint::Pole);
    s.Fine([&] { s.Box({0, 5, 0}, {1, 1, 1}, Paint::Pole); });
  });
  s.Box({0, 7, 0}, {1, 1, 1}, Paint::Concrete);                    // back in both: 10
  const auto mesh = s.BuildWithPlain("Test");
  ASSERT_NE(mesh->coarser, nullptr);
  EXPECT_EQ(mesh->triangleCount(), 40u);
  EXPECT_EQ(mesh->coarser->triangleCount(), 21u);
  for (const engine::Vec3& p : mesh->coarser->positions) EXPECT_GE(p.x, 99.0f) << "placed by the frame";
}

}  // namespace
}  // namespace scenes::city
