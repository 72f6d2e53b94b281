#pragma once
// Dresses the car model it sits on (the root tagged "_PLAYER") in the selected car's
// saved tuning: body colour or skin, rims and their colour, spoiler, roof, hood (with
// the large hood's scale), exhaust and the wheels' suspension distance. It reads the
// selection keys that the part shops write and writes nothing.
//
// It applies when created and on UPDATE_CALL, each time finding the parts afresh by
// their tags and the selected car by "CarName". UPDATE_CALL does nothing while "InShop"
// is non-zero, which a part shop keeps so while it is shown, so that the shop's previews
// stay on the model. A new model is dressed whatever "InShop" holds: no shop manages a
// model that has just been made, and a stale 1 must not leave it bare.
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace game {

class UpdateAllSaves : public engine::Component {
 public:
  using Parts = std::vector<engine::Ref<engine::GameObject>>;
  using Materials = std::vector<std::shared_ptr<engine::Material>>;
  using Meshes = std::vector<std::shared_ptr<engine::Mesh>>;

  Parts Body, Rim, Spoiler, Roof, Hood, Egzoz, SUSPENSION;
  Materials Skins;
  Materials Colors;  // body and rim colours alike
  Meshes Wheels_Mesh, Spoiler_Mesh, Roof_Mesh, Hood_Mesh, Egzoz_Mesh;
  std::vector<float> Suspension{0.25f, 0.35f, 0.45f, 0.55f};
  std::string nm;  // the selected car's key name, plain
  std::vector<std::string> CarKeyNames;  // the roster's key names, by car index

  void UPDATE_CALL();

  void Describe(engine::Fields& fields) const override;

 protected:
  void OnCreated() override;

 private:
  void Refresh();
  void Apply();
  int Selected(const char* prefix) const;

  bool nameReadable_ = false;
  bool strangeCarNameLogged_ = false;
};

}  // namespace game
