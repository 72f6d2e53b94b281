#pragma once
// The level's place holder: the place name of the company yard the truck entered last.
// The yards' pickup zones write it; the job board reads it.
#include <string>

#include "engine/component.h"

namespace game {

class PlaceNameController : public engine::Component {
 public:
  std::string PlaceName;

  void Describe(engine::Fields& fields) const override { fields.Add("PlaceName", PlaceName); }
};

}  // namespace game
