#pragma once
// The banner that tells the player when progress is not being saved; the scene catalog
// adds it to every scene, on top of everything and without catching taps.
namespace engine {
class Scene;
}

namespace scenes {

void AddSaveNotice(engine::Scene& scene);

}  // namespace scenes
