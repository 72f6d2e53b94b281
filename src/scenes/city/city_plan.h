#pragma once
// The city's placement table and its atlas material: made by the first loading stage and
// handed to the later ones, each of which builds its share of the table under the root.
#include <memory>
#include <vector>

#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/render/material.h"
#include "scenes/city/placement.h"

namespace scenes::city {

struct CityPlan {
  std::vector<Placement> placements;
  std::shared_ptr<engine::Material> atlas;
  engine::Ref<engine::GameObject> root;  // "City"
};

}  // namespace scenes::city
