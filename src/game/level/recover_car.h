#pragma once
// Gets the player's car back on the road. The recover button, the R key or the gamepad's
// X button put the car upright on the nearest node of the traffic roads, facing the way
// its lane runs, at rest; so does lying on the roof or a side for 3 s of game time, and
// falling below the ground or past the world's edge (which its barriers should never let
// happen). A node a traffic car stands near is passed over for the next nearest.
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/ui/button.h"

namespace ai {
class PathNode;
}

namespace game {

inline constexpr float kUpsetSeconds = 3;   // on the roof or a side before it is put back
inline constexpr float kBelowGround = -5;   // metres under the ground that count as fallen

class RecoverCar : public engine::Component {
 public:
  engine::Ref<engine::Button> RecoverBTN;
  engine::Ref<engine::GameObject> Roads;  // every traffic road's nodes are below it, shown or not
  float worldHalfSize = 1000;            // the world ends this far out from its middle

  void Recover();
  int recoveries() const { return recoveries_; }
  void Describe(engine::Fields& fields) const override;

 protected:
  void OnCreated() override;
  void OnFrame() override;

 private:
  const ai::PathNode* NearestFreeNode(engine::Vec3 from) const;

  std::vector<engine::Ref<ai::PathNode>> nodes_;
  float upset_ = 0;
  int recoveries_ = 0;
};

}  // namespace game
