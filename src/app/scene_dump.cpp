#include "app/scene_dump.h"

#include "engine/engine.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace app {

nlohmann::json DumpScene(engine::Engine& engine) {
  nlohmann::json out;
  engine::Scene* scene = engine.scene();
  out["scene"] = scene ? scene->name() : "";
  out["timeScale"] = engine.time().timeScale;
  out["frame"] = engine.time().frameCount;
  out["time"] = engine.time().time;
  auto stats = engine.platform().renderStats();
  out["render"] = {{"drawCalls", stats.drawCalls}, {"triangles", stats.triangles}};
  nlohmann::json objects = nlohmann::json::array();
  if (scene) {
    for (engine::GameObject* o : scene->Objects()) {
      nlohmann::json j;
      j["path"] = o->Path();
      j["activeSelf"] = o->activeSelf();
      j["active"] = o->activeInHierarchy();
      if (!o->tag().empty()) j["tag"] = o->tag();
      if (auto* text = o->GetComponent<engine::Text>()) j["text"] = text->text;
      if (auto* slider = o->GetComponent<engine::Slider>()) j["slider"] = slider->value();
      if (auto* button = o->GetComponent<engine::Button>()) j["interactable"] = button->interactable;
      objects.push_back(std::move(j));
    }
  }
  out["objects"] = std::move(objects);
  return out;
}

}  // namespace app
