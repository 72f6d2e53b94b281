#pragma once
// Carries the city's placement table and its shared materials from the first loading
// stage to the later ones; it sits on the "City" root and does nothing while playing.
#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/render/material.h"
#include "scenes/city/placement.h"

namespace scenes::city {

class CityPlan : public engine::Component {
 public:
  std::vector<Placement> placements;
  std::shared_ptr<engine::Material> atlas;
};

}  // namespace scenes::city
