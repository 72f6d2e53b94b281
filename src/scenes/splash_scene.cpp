/*
 * Registers a single stage that builds the title screen. The stage creates the save store, then
 * the startup graphic, looping music and a canvas with the title, captions and a loading bar. The
 * splash component comes near the end because it is handed the music source and the bar, and both
 * must exist by then.
 */
#include "scenes/splash_scene.h"

#include "engine/audio/audio_source.h"
#include "game/frontend/splash_screen.h"
#include "game/save/scrambled_prefs.h"
#include "game/settings/startup_graphic.h"
#include "scenes/content/music.h"
#include "scenes/ui_kit.h"

namespace scenes {
namespace {

void BuildSplash(engine::Scene& scene) {
  // The save store comes first: its check and the first-run values happen before
  // anything else in the game reads the store.
  scene.CreateObject("SaveStore").AddComponent<game::ScrambledPrefs>();
  scene.CreateObject("StartupGraphic").AddComponent<game::StartupGraphic>();

  auto& music = scene.CreateObject("AD").AddComponent<engine::AudioSource>();
  music.SetClip(content::TitleMusic(scene.engine()));
  music.loop = true;
  music.playOnCreated = true;

  auto& canvas = MakeCanvas(scene, "SplashCanvas");
  auto& page = MakePage(scene, canvas, "Background", palette::kBackground);
  MakePanel(scene, page, "Stripe", At(0.5f, 0.47f, 0, 0, 1280, 6), palette::kAccent);
  MakeLabel(scene, page, "Title", "KAMION", At(0.5f, 0.3f, 0, 0, 900, 140), 120, palette::kText).bold = true;
  MakeLabel(scene, page, "Subtitle", "Trucks, cargo and the open city", At(0.5f, 0.56f, 0, 0, 900, 50), 32,
            palette::kMuted);
  auto& bar = MakeBar(scene, page, "LoadingBar", At(0.5f, 0.78f, 0, 0, 640, 22), 0, 100);
  MakeLabel(scene, page, "Studio", "Brumeval Game Studio", At(0.5f, 0.93f, 0, 0, 600, 36), 22, palette::kMuted);

  // The component works on the bar's own scale, set above as 0 to 100. A different range there
  // changes what a given value shows as filled.
  auto& splash = scene.CreateObject("SplashScreen").AddComponent<game::SplashScreen>();
  splash.AD = &music;
  splash.LoadingBar = &bar;
}

}  // namespace

void DeclareSplash(engine::SceneRecipe& recipe) { recipe.AddStage(BuildSplash); }

}  // namespace scenes
