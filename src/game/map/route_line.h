#pragma once
// The way to the lit delivery zone, drawn on the streets for both maps. While a job runs
// ("Hamel" 1) and one of the delivery zones is shown, it keeps the shortest way along the
// streets from the player's car (the object tagged "_PLAYER") to that zone as a band
// along the streets, worked out again whenever the car has moved on a few metres or the
// zone has changed; otherwise it draws nothing. It runs before every picture, also while
// the game is paused under the full map.
#include <memory>
#include <optional>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "game/map/street_graph.h"

namespace engine {
struct Mesh;
}

namespace game {

class RouteLine : public engine::Component {
 public:
  struct Destination {
    engine::Ref<engine::GameObject> zone;  // a delivery zone
    int node = -1;                         // its place in `streets`
  };
  std::shared_ptr<const StreetGraph> streets;
  std::vector<Destination> destinations;
  float width = 4.5f;  // metres across
  float lift = 0.35f;  // above the street

  // The way now drawn, the car's end first; empty when there is none.
  const std::vector<engine::Vec3>& points() const { return points_; }
  // The lit zone's place while a job runs.
  std::optional<engine::Vec3> destination() const { return destination_; }

  void Describe(engine::Fields& fields) const override;

 protected:
  void OnCreated() override;
  void OnBeforeDraw() override;

 private:
  void Draw();

  std::shared_ptr<engine::Mesh> mesh_;
  std::vector<engine::Vec3> points_;
  std::optional<engine::Vec3> destination_;
  int routedTo_ = -1;
  engine::Vec3 routedFrom_{};
};

// A band `width` wide along the points, `lift` above them, its corners mitred: the
// route's mesh, facing up.
void BuildBand(engine::Mesh& mesh, const std::vector<engine::Vec3>& points, float width, float lift);

}  // namespace game
