/*
 * Declares the loading screen as a recipe of one stage, which lays out a title, a bar and a tip
 * line, then gives the bar to the Loading component and the tip texts to Msges.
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
  auto& bar = MakeBar(scene, page, "LoadingBar", At(0.5f, 0.6f, 0, 0, 640, 22), 0, 100);

  auto& tip = MakeLabel(scene, page, "Tip", "", At(0.5f, 0.78f, 0, 0, 1000, 80), 26, palette::kMuted);
  // These texts repeat facts set elsewhere, such as the pay of 2,500 coins and where the yards and
  // stations stand, so a change to the level must be made here too.
  tip.gameObject().AddComponent<game::Msges>().Msgs = {
      "Tip: the eight freight yards stand round the edge of the city.",
      "Tip: a delivery pays 2,500 coins, whatever the cargo.",
      "Tip: MAP shows every yard and the way to your delivery.",
      "Tip: fuel stations south-east and north-west of the middle.",
      "Tip: fuel burns faster at high revs.",
      "Tip: the drift lot is one block south-west of the park.",
      "Tip: the jump ramp is out of town, down the middle avenue south.",
      "Tip: tune every car in the garage's tuning shop.",
  };

  auto& loading = scene.CreateObject("Loading").AddComponent<game::Loading>();
  loading.LoadingBar = &bar;
}

}  // namespace

// Only registers the function; the objects are made when the recipe runs its stage.
void DeclareLoading(engine::SceneRecipe& recipe) { recipe.AddStage(BuildLoading); }

}  // namespace scenes
