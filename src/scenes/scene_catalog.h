#pragma once
// Registers every scene of the game; the game starts at the splash.
namespace engine {
class SceneManager;
}

namespace scenes {

void RegisterAll(engine::SceneManager& manager);

}  // namespace scenes
