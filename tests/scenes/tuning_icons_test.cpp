// The shops' icons are drawn from their items: in each mesh shop every icon is its own
// picture, and an item's icon shows the part filling the tile, not the stock car.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "scenes/content/tuning_items.h"
#include "scenes/content/tuning_meshes.h"

namespace {

// Pixels where two pictures of the same size differ clearly.
int Differing(const engine::Texture& a, const engine::Texture& b) {
  EXPECT_EQ(a.width, b.width);
  EXPECT_EQ(a.height, b.height);
  int n = 0;
  for (std::size_t i = 0; i + 3 < a.pixels.size() && i + 3 < b.pixels.size(); i += 4)
    n += std::abs(a.pixels[i] - b.pixels[i]) + std::abs(a.pixels[i + 1] - b.pixels[i + 1]) +
             std::abs(a.pixels[i + 2] - b.pixels[i + 2]) > 60;
  return n;
}

// Pixels in the part's orange.
int Orange(const engine::Texture& t) {
  int n = 0;
  for (std::size_t i = 0; i + 3 < t.pixels.size(); i += 4)
    n += t.pixels[i] > 120 && t.pixels[i] > t.pixels[i + 1] + 30 && t.pixels[i + 1] > t.pixels[i + 2] + 20;
  return n;
}

TEST(TuningIcons, EachItemOfAMeshShopIsItsOwnPicture) {
  const content::TuningItems& items = content::Tuning();
  const struct {
    const char* shop;
    const content::SpriteList& icons;
    const content::MeshList& meshes;
    bool part;  // drawn in the part's orange (rims are drawn in their metal)
  } shops[] = {{"rims", items.rimIcons, content::RimMeshes(), false},
               {"spoilers", items.spoilerIcons, content::SpoilerMeshes(), true},
               {"roofs", items.roofIcons, content::RoofMeshes(), true},
               {"hoods", items.hoodIcons, content::HoodMeshes(), true},
               {"exhausts", items.exhaustIcons, content::ExhaustMeshes(), true}};
  for (const auto& s : shops) {
    SCOPED_TRACE(s.shop);
    ASSERT_EQ(s.icons.size(), s.meshes.size());
    for (std::size_t i = 0; i < s.icons.size(); ++i) {
      const engine::Texture& icon = *s.icons[i]->texture;
      const int tile = icon.width * icon.height;
      if (s.part && s.meshes[i]->indices.empty()) {
        EXPECT_EQ(Orange(icon), 0) << "item " << i << " is none: the stock car alone";
      } else if (s.part) {
        EXPECT_GT(Orange(icon), tile / 30) << "item " << i << " shows the part large";
      }
      for (std::size_t j = 0; j < i; ++j)
        EXPECT_GT(Differing(icon, *s.icons[j]->texture), tile / 50) << "items " << j << " and " << i << " look alike";
    }
  }
}

}  // namespace
