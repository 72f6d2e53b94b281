/*
 * Switches the level's objects to suit the stored mode at creation, while a delayed sequence
 * adjusts the player's engine on its own.
 */
#include "game/level/race_manager.h"

#include "engine/engine.h"
#include "engine/scene.h"
#include "game/save/save_keys.h"
#include "kits/vehicle/car_controller.h"

namespace game {
namespace {

// An object that is not linked is skipped, so a level may leave some out.
void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

void RaceManager::OnCreated() {
  StartSequence(Engine());
  const std::string mode = engine().prefs().GetString(keys::kMode);
  if (mode == keys::kModeCity) {
    Show(InCitySpawn, true);
    Show(DriftScore, false);
    Show(RampScore, false);
    Show(KhakiRamp, false);
    // The other modes do not switch traffic off; it stays as the scene has it.
    for (auto& traffic : Traffics) Show(traffic, true);
  } else if (mode == keys::kModeDrift) {
    Show(InDriftSpawn, true);
    Show(DriftScore, true);
    Show(RampScore, false);
    Show(KhakiRamp, false);
  } else if (mode == keys::kModeRamp) {
    Show(InErtefaSpawn, true);
    Show(RampScore, true);
    Show(KhakiRamp, true);
    Show(DriftScore, false);
  }
}

engine::Sequence RaceManager::Engine() {
  // The wait gives the player's car time to be spawned, whichever component is created first.
  co_await engine::Wait{1.0};
  // The mode is read again after the wait, so the value stored by then decides.
  if (engine().prefs().GetString(keys::kMode) != keys::kModeRamp) co_return;
  engine::GameObject* player = scene().FindWithTag("_PLAYER");
  if (!player) co_return;
  if (auto* car = player->GetComponent<vehicle::CarController>()) car->maxEngineTorque = kRampModeEngineTorque;
}

}  // namespace game
