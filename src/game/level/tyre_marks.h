#pragma once
// Skid marks and tyre smoke behind a car's sliding wheels: a wheel on the ground that
// slides sideways (a drift, the handbrake), locks (hard braking) or spins leaves a dark
// strip on the road along its path and raises puffs of smoke that drift up, grow and
// fade. How many marks stay and how much smoke rises at once is the quality level's
// (QualityPreset::tyreMarks, smokePuffs); the oldest mark goes first. The marks and the
// smoke are one mesh each in the world, remade only when they change, so a car that
// slides costs two draws however many wheels leave marks. They are scene objects of their
// own: marks stay on the road with the scene, whatever becomes of the car.
#include <deque>
#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/physics/wheel_collider.h"
#include "engine/ref.h"
#include "engine/render/mesh.h"

namespace game {

class TyreMarks : public engine::Component {
 public:
  // Sliding: across faster than this share of the speed along, or the tyre's surface
  // this much slower (locked) or faster (spinning) than the road, above a walking pace.
  float sidewaysSlip = 0.28f;
  float lockSlip = -0.35f;
  float spinSlip = 0.6f;
  float minSpeed = 2.5f;  // m/s
  float markWidth = 0.22f;
  float markStep = 0.3f;        // m of road each piece of mark covers
  float puffInterval = 0.07f;   // s between a sliding wheel's puffs
  float puffLife = 1.6f;        // s

  int marks() const { return static_cast<int>(marks_.size()); }
  int puffs() const { return static_cast<int>(puffs_.size()); }
  void Describe(engine::Fields& fields) const override;

 protected:
  void OnStart() override;
  void OnFrame() override;
  void OnBeforeDraw() override;

 private:
  struct Wheel {
    engine::Ref<engine::WheelCollider> collider;
    bool sliding = false;
    engine::Vec3 last{};  // where its mark reaches
    float sincePuff = 0;
  };
  struct Piece {
    engine::Vec3 corners[4];
  };
  struct Puff {
    engine::Vec3 position, velocity;
    float age = 0, size = 0.5f;
  };
  bool Sliding(const engine::WheelHit& hit, float speed) const;
  void AddMark(engine::Vec3 from, engine::Vec3 to, engine::Vec3 up);
  void MakeMarksMesh();
  void MakeSmokeMesh();

  std::vector<Wheel> wheels_;
  std::deque<Piece> marks_;
  std::vector<Puff> puffs_;
  bool marksChanged_ = false;
  uint32_t seed_ = 12345;
  engine::Ref<engine::GameObject> marksObject_, smokeObject_;
  std::shared_ptr<engine::Mesh> marksMesh_, smokeMesh_;
};

}  // namespace game
