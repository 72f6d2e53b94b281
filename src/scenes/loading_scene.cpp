/*
 * Builds the loading screen, with a title, a progress bar and a line for tips, and connects the
 * bar and the tip texts to the components that use them.
 */
#include "scenes/loading_scene.h"

#include "game/frontend/loading.h"
#include "game/frontend/random_message.h"
#include "scenes/ui_kit.h"

namespace scenes {
namespace {

void BuildLoading(engine::Scene& scene) {
  auto& canvas = MakeCanvas(scene, "LoadingCanvas");
  auto& page = MakePage(scene, canvas, "Background", palette::kBackground);
  MakeLabel(scene, page, "Title", "LOADING", At(0.5f, 0.38f, 0, 0, 800, 90), 64, palette::kText).bold = true;
  // The bar runs from 0 to 100, so progress has to be given as a percentage, not a fraction.
  auto& bar = MakeBar(scene, page, "LoadingBar", At(0.5f, 0.6f, 0, 0, 640, 22), 0, 100);

  auto& tip = MakeLabel(scene, page, "Tip", "", At(0.5f, 0.78f, 0, 0, 1000, 80), 26, palette::kMuted);
  tip.gameObject().AddComponent<game::Msges>().Msgs = {
      "Tip: deliveries pay 2,500 coins.",
      "Tip: fuel burns faster at high revs.",
      "Tip: tune every car in the garage's tuning shop.",
      "Tip: drift runs pay more the longer you hold them.",
      "Tip: the ramps are in the north of the city.",
  };

  auto& loading = scene.CreateObject("Loading").AddComponent<game::Loading>();
  loading.LoadingBar = &bar;
}

}  // namespace

// This just records the stage; BuildLoading runs when the recipe is carried out.
void DeclareLoading(engine::SceneRecipe& recipe) { recipe.AddStage(BuildLoading); }

}  // namespace scenes
