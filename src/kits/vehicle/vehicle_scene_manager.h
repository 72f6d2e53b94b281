#pragma once
// The scene's keeper of vehicles: which car the player drives now. Every scene that
// has cars has one, on an object named and tagged "VehicleSceneManager" (made on first
// use), beside the scene's driving inputs.
#include "engine/component.h"
#include "engine/ref.h"

namespace engine {
class Scene;
}

namespace vehicle {

class CarController;
class VehicleInputManager;

class VehicleSceneManager : public engine::Component {
 public:
  static constexpr const char* kObjectName = "VehicleSceneManager";

  // The scene's manager: found by its object's tag, or made with its input manager.
  static VehicleSceneManager& Instance(engine::Scene& scene);

  CarController* activePlayerVehicle() const { return activePlayerVehicle_.get(); }
  void RegisterPlayerVehicle(CarController* car) { activePlayerVehicle_ = car; }
  VehicleInputManager& inputs() const;

  void Describe(engine::Fields& fields) const override;

 private:
  engine::Ref<CarController> activePlayerVehicle_;
};

}  // namespace vehicle
