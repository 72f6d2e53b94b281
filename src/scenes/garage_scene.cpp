/*
 * Declares the garage's load as a list of stages, and builds the menu pages and their wiring. The
 * first stage makes the save store, the cameras and the music; the showroom, the pages and the
 * menu's components then build on these. Pages are built with named objects and buttons,
 * MenuObjects looks those names up again, and WireMenu hands them to the components and adds the
 * listeners. A name therefore has to match in both places. Results pass between stages through the
 * handles that the recipe returns.
 */
#include "scenes/garage_scene.h"

#include "engine/audio/audio_source.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/require.h"
#include "game/frontend/back_key.h"
#include "game/frontend/coin_label.h"
#include "game/frontend/help_manager.h"
#include "game/frontend/level_loader.h"
#include "game/frontend/main_page_changer.h"
#include "game/frontend/mode_select.h"
#include "game/frontend/open_url.h"
#include "game/frontend/rate_us.h"
#include "game/rewards/coin_gift.h"
#include "game/save/scrambled_prefs.h"
#include "kits/toast.h"
#include "scenes/content/car_model.h"
#include "scenes/content/music.h"
#include "scenes/content/tuning_items.h"
#include "scenes/content/vehicle_roster.h"
#include "scenes/garage_home.h"
#include "scenes/garage_lights.h"
#include "scenes/scene_names.h"
#include "scenes/settings_page.h"
#include "scenes/tuning_view.h"
#include "scenes/showroom.h"
#include "scenes/tuning_page.h"
#include "scenes/ui_kit.h"

#include <map>
#include <string>

namespace scenes {
namespace {

constexpr const char* kStoreLink = "market://details?id=com.brumeval.kamion";
constexpr const char* kStudioLink = "https://brumeval.example/kamion";

// What the first stage makes, for the stages after it.
struct GarageCore {
  engine::Ref<game::ScrambledPrefs> prefs;
  engine::Ref<engine::GameObject> mainCamera, tuningCamera;
  engine::Ref<engine::AudioSource> music;
};

engine::Made<GarageCore> BuildCoreObjects(engine::Scene& scene) {
  GarageCore core;
  core.prefs = &scene.CreateObject("SaveStore").AddComponent<game::ScrambledPrefs>();
  // Both camera objects are bare here. BuildShowroom gets them in a later stage, and so does
  // MainPageChanger.
  core.mainCamera = &scene.CreateObject("MainCamera");
  core.tuningCamera = &scene.CreateObject("TuningCamera");
  // The tuning camera starts off, which leaves the main one as the active one of the two.
  core.tuningCamera->SetActive(false);
  auto& music = scene.CreateObject("AD").AddComponent<engine::AudioSource>();
  core.music = &music;
  music.SetClip(content::TitleMusic(scene.engine()));
  music.loop = true;
  music.playOnCreated = true;
  return core;
}

// The names given here are the keys MenuObjects looks up, so renaming a button or label here means
// renaming it there too. Unlike the start, settings and about pages, this one is left active,
// which makes it the page shown first.
void BuildHomePage(engine::Scene& scene, engine::GameObject& canvas) {
  auto& home = MakePage(scene, canvas, "HOME_UI");
  MakeLabel(scene, home, "GameTitle", "KAMION", At(0, 0, 40, 28, 420, 80), 64, palette::kText,
            engine::TextAlign::Left)
      .bold = true;
  MakeLabel(scene, home, "Tagline", "Freight yards, fuel and the open city", At(0, 0, 42, 100, 520, 34), 22,
            palette::kMuted, engine::TextAlign::Left);

  MakeButton(scene, home, "StartBTN", "START", At(0, 0, 40, 190, 360, 84), palette::kAccent, 36);
  MakeButton(scene, home, "TuningBTN", "TUNING", At(0, 0, 40, 294, 360, 64));
  MakeButton(scene, home, "SettingBTN", "SETTINGS", At(0, 0, 40, 374, 360, 64));
  MakeButton(scene, home, "AboutBTN", "ABOUT", At(0, 0, 40, 454, 360, 64));
  MakeButton(scene, home, "ExitBTN", "EXIT", At(0, 0, 40, 594, 360, 64), palette::kDanger);

  auto& coins = MakePanel(scene, home, "CoinPanel", At(1, 0, -30, 28, 300, 64), palette::kPanelDark);
  MakeLabel(scene, coins, "CoinCaption", "COINS", At(0, 0.5f, 18, 0, 100, 40), 20, palette::kAccent,
            engine::TextAlign::Left);
  // Empty at first: the CoinCounter object that WireMenu makes gets this label together with the
  // save store.
  auto& coinText = MakeLabel(scene, coins, "TXT", "", At(1, 0.5f, -18, 0, 180, 44), 32, palette::kText,
                             engine::TextAlign::Right);
  coinText.bold = true;
  coinText.minFontSize = 16;  // a balance of ten digits

  // Appended, not "literal" + string: GCC 12 at -O3 warns of an overlapping copy there.
  const std::string gift = std::string("+").append(game::GroupThousands(game::FRI::kGiftCoins));
  MakeButton(scene, home, "FRI_BTN", "GIFT  " + gift, At(1, 0, -30, 108, 300, 56), palette::kTeal, 26);
  // The thanks label has the same anchor, offset and size as the gift button. It starts hidden, so
  // one can stand in for the other without the layout moving.
  auto& thanks = MakeLabel(scene, home, "Ad", "Gift received: " + gift + " coins", At(1, 0, -30, 108, 300, 56),
                           22, palette::kTeal, engine::TextAlign::Right);
  thanks.gameObject().SetActive(false);
}

void BuildStartPage(engine::Scene& scene, engine::GameObject& canvas) {
  auto& page = MakePage(scene, canvas, "START_UI");
  auto& panel = MakePanel(scene, page, "ModePanel", At(0, 0, 30, 170, 400, 500));
  MakeLabel(scene, panel, "ModeTitle", "CHOOSE A MODE", At(0.5f, 0, 0, 20, 360, 50), 30, palette::kText).bold =
      true;
  // The mode buttons step down by 90, 70 for the button and 20 for the gap. A fourth one at 360
  // would end at 430 and run into BACK at 400.
  MakeButton(scene, panel, "FreeDriveBTN", "FREE DRIVE", At(0.5f, 0, 0, 90, 340, 70), palette::kAccent);
  MakeButton(scene, panel, "DriftBTN", "DRIFT", At(0.5f, 0, 0, 180, 340, 70));
  MakeButton(scene, panel, "RampBTN", "RAMP JUMP", At(0.5f, 0, 0, 270, 340, 70));
  MakeButton(scene, panel, "StartBack", "BACK", At(0.5f, 0, 0, 400, 340, 60), palette::kPanelDark);
  page.SetActive(false);
}

// A page with a titled panel on the left, a note and a back button.
void BuildSidePage(engine::Scene& scene, engine::GameObject& canvas, const char* page, const char* title,
                   const char* note, const char* backButton, float width) {
  // The page's name is the stem of its parts' names: SETTING_UI gives SETTING_UIPanel,
  // SETTING_UITitle and SETTING_UINote. The back button is named by the caller instead, since the
  // menu finds it by that name.
  auto& root = MakePage(scene, canvas, page);
  auto& panel = MakePanel(scene, root, std::string(page) + "Panel", At(0, 0, 30, 40, width, 640));
  MakeLabel(scene, panel, std::string(page) + "Title", title, At(0.5f, 0, 0, 20, width - 40, 56), 36, palette::kText)
      .bold = true;
  MakeLabel(scene, panel, std::string(page) + "Note", note, At(0.5f, 0, 0, 90, width - 40, 80), 22, palette::kMuted);
  MakeButton(scene, panel, backButton, "BACK", At(0.5f, 1, 0, -24, 320, 60), palette::kPanelDark);
  root.SetActive(false);
}

void BuildAboutPage(engine::Scene& scene, engine::GameObject& canvas) {
  auto& page = MakePage(scene, canvas, "ABOUT_UI");
  auto& panel = MakePanel(scene, page, "AboutPanel", At(0.5f, 0.5f, 0, 0, 720, 460));
  MakeLabel(scene, panel, "AboutTitle", "ABOUT KAMION", At(0.5f, 0, 0, 24, 640, 56), 36, palette::kText).bold = true;
  MakeLabel(scene, panel, "AboutText",
            "Drive trucks and cars through the city, haul cargo for eight freight companies "
            "and tune your garage.\nMade by Brumeval Game Studio.",
            At(0.5f, 0, 0, 100, 640, 150), 24, palette::kMuted);
  MakeButton(scene, panel, "WebsiteBTN", "WEBSITE", At(0.5f, 1, -170, -100, 300, 60), palette::kTeal);
  MakeButton(scene, panel, "RateStoreBTN", "RATE US", At(0.5f, 1, 170, -100, 300, 60), palette::kAccent);
  MakeButton(scene, panel, "AboutBack", "BACK", At(0.5f, 1, 0, -24, 300, 56), palette::kPanelDark);
  page.SetActive(false);
}

void BuildOverlays(engine::Scene& scene) {
  // The overlays have a canvas of their own with order 10, so that they are drawn over the menu's
  // pages, whose canvas is made without an order.
  auto& overlay = MakeCanvas(scene, "OverlayCanvas", 10);

  auto& rate = MakePage(scene, overlay, "RateUS", {0, 0, 0, 0.6f});
  auto& ratePanel = MakePanel(scene, rate, "RatePanel", At(0.5f, 0.5f, 0, 0, 620, 300));
  MakeLabel(scene, ratePanel, "RateText", "Enjoying Kamion? A rating helps a lot.", At(0.5f, 0, 0, 40, 560, 90),
            28);
  MakeButton(scene, ratePanel, "RateNowBTN", "RATE NOW", At(0.5f, 1, -150, -30, 260, 64), palette::kAccent);
  MakeButton(scene, ratePanel, "CloseRate", "LATER", At(0.5f, 1, 150, -30, 260, 64), palette::kPanelDark);
  rate.SetActive(false);

  auto& help = MakePage(scene, overlay, "HelpUI", {0, 0, 0, 0.6f});
  auto& helpPanel = MakePanel(scene, help, "HelpPanel", At(0.5f, 0.5f, 0, 0, 760, 420));
  MakeLabel(scene, helpPanel, "HelpTitle", "HOW TO PLAY", At(0.5f, 0, 0, 24, 700, 56), 34).bold = true;
  MakeLabel(scene, helpPanel, "HelpText",
            "Press START and pick a mode. Drive into a freight yard to take a job, deliver the cargo "
            "and get paid. Watch your fuel. Spend your coins on cars and tuning.",
            At(0.5f, 0, 0, 100, 680, 190), 26, palette::kMuted);
  MakeButton(scene, helpPanel, "OK", "OK", At(0.5f, 1, 0, -30, 240, 64), palette::kAccent);
  help.SetActive(false);

  auto& toastPanel = MakePanel(scene, overlay, "ToastPanel", At(0.5f, 1, 0, -40, 640, 64), palette::kPanelDark);
  // The toast's panel takes no taps, so a button under it can still be pressed while a message
  // shows.
  toastPanel.GetComponent<engine::Image>()->raycastTarget = false;
  auto& toastLabel = MakeLabel(scene, toastPanel, "ToastLabel", "", At(0.5f, 0.5f, 0, 0, 600, 50), 24);
  // BuildShowroomControls finds this component through the object's name, Toast, and lends it to
  // the showroom, so the pages have to be built before that stage.
  auto& toast = scene.CreateObject("Toast").AddComponent<kits::Toast>();
  toast.ToastPanel = &toastPanel;
  toast.ToastLabel = &toastLabel;
}

void BuildPages(engine::Scene& scene, game::ScrambledPrefs* prefs) {
  auto& canvas = MakeCanvas(scene, "MenuCanvas");
  BuildHomePage(scene, canvas);
  BuildStartPage(scene, canvas);
  BuildSidePage(scene, canvas, "SETTING_UI", "SETTINGS", "Graphics, resolution, view distance, traffic and steering.",
                "CloseSetting", 560);
  BuildTuningPage(scene, canvas, prefs);
  BuildAboutPage(scene, canvas);
  BuildOverlays(scene);
}

// The pages' objects and buttons that the menu links, found once the pages are built:
// the first one missing fails the stage with its name.
class MenuObjects {
 public:
  // Goes through the objects first and the buttons second and returns at the first failure, so a
  // result that exists holds every listed name. WireMenu and AddBackKey can therefore use the
  // pointers without a check.
  static engine::Made<MenuObjects> Find(engine::Scene& scene) {
    static constexpr const char* kObjects[] = {"HOME_UI", "SETTING_UI", "TUNING_UI", "ABOUT_UI", "START_UI",
                                               "TXT",     "FRI_BTN",    "Ad",        "RateUS",   "HelpUI"};
    static constexpr const char* kButtons[] = {
        "SettingBTN",   "CloseSetting", "TuningBTN",  "TuningBackToHome", "ExitBTN",    "StartBTN",
        "StartBack",    "AboutBTN",     "AboutBack",  "FreeDriveBTN",     "DriftBTN",   "RampBTN",
        "WebsiteBTN",   "RateStoreBTN", "RateNowBTN", "CloseRate",        "OK"};
    MenuObjects found;
    for (const char* name : kObjects) {
      // The lookup has to reach inactive objects as well: START_UI, for one, was switched off when
      // it was built.
      auto object = engine::Require(scene, name);
      if (!object) return object.failure();
      found.objects_[name] = *object;
    }
    for (const char* name : kButtons) {
      auto button = engine::RequireComponent<engine::Button>(engine::Require(scene, name), "button");
      if (!button) return button.failure();
      found.buttons_[name] = *button;
    }
    return found;
  }
  // A name that isn't in Find's matching list makes map::at throw, instead of giving back a null
  // pointer that fails somewhere later. A new object or button has to be listed there before it
  // can be asked for.
  engine::GameObject* Object(const std::string& name) const { return objects_.at(name).get(); }
  engine::Button* ButtonNamed(const std::string& name) const { return buttons_.at(name).get(); }

 private:
  std::map<std::string, engine::Ref<engine::GameObject>> objects_;
  std::map<std::string, engine::Ref<engine::Button>> buttons_;
};

// Each component goes on an object of its own, outside the pages, so switching a page off doesn't
// switch off the component that works with it. The loader is made before the mode selection
// because that points at it.
void WireMenu(engine::Scene& scene, const GarageCore& core, const MenuObjects& menu) {
  auto* prefs = core.prefs.get();
  // Captures menu by reference, which holds as long as the shortcut is used within this function.
  // The listeners below capture pointers and refs instead, since they run after it has returned.
  auto ButtonNamed = [&menu](const char* name) { return menu.ButtonNamed(name); };

  auto& pages = scene.CreateObject("MenuPages").AddComponent<game::MainPageChanger>();
  pages.AD = core.music;
  pages.HOME_UI = menu.Object("HOME_UI");
  pages.SETTING_UI = menu.Object("SETTING_UI");
  pages.TUNING_UI = menu.Object("TUNING_UI");
  pages.ABOUT_UI = menu.Object("ABOUT_UI");
  pages.SettingBTN = ButtonNamed("SettingBTN");
  pages.CloseSetting = ButtonNamed("CloseSetting");
  pages.TuningBTN = ButtonNamed("TuningBTN");
  pages.TuningBackToHome = ButtonNamed("TuningBackToHome");
  pages.MainCamera = core.mainCamera.get();
  pages.TuningCamera = core.tuningCamera.get();
  pages.ExitBTN = ButtonNamed("ExitBTN");
  pages.StartBTN = ButtonNamed("StartBTN");

  // Scene bindings: the start button swaps the home page for the mode page; the about
  // button and the pages' back buttons set the page by name.
  auto* home = pages.HOME_UI.get();
  auto* start = menu.Object("START_UI");
  // START_UI isn't among the pages handed to MainPageChanger, so the swap is done here on both
  // objects directly.
  ButtonNamed("StartBTN")->AddListener([home, start] {
    home->SetActive(false);
    start->SetActive(true);
  });
  engine::Ref<game::MainPageChanger> pagesRef = &pages;
  // For the same reason the mode page is switched off here by hand, before the page name asks for
  // HOME.
  ButtonNamed("StartBack")->AddListener([pagesRef, start] {
    start->SetActive(false);
    pagesRef->PageName = "HOME";
  });
  // The listener only writes the wanted page's name; the switch itself is left to the component,
  // which holds the page objects.
  ButtonNamed("AboutBTN")->AddListener([pagesRef] { pagesRef->PageName = "ABOUT"; });
  ButtonNamed("AboutBack")->AddListener([pagesRef] { pagesRef->PageName = "HOME"; });

  auto& loader = scene.CreateObject("Loader").AddComponent<game::LevelLoader>();
  auto& modes = scene.CreateObject("ModeSelect").AddComponent<game::ModeSelect>();
  modes.FreeDriveBTN = ButtonNamed("FreeDriveBTN");
  modes.DriftBTN = ButtonNamed("DriftBTN");
  modes.RampBTN = ButtonNamed("RampBTN");
  modes.Loader = &loader;
  // All three modes open the same city level, so the level's name alone doesn't tell which mode
  // was chosen.
  modes.CityLevel = modes.DriftLevel = modes.RampLevel = kCityLevel;

  auto& links = scene.CreateObject("Links").AddComponent<game::OpenURL>();
  engine::Ref<game::OpenURL> linksRef = &links;
  ButtonNamed("WebsiteBTN")->AddListener([linksRef] { linksRef->OpenTab(kStudioLink); });
  ButtonNamed("RateStoreBTN")->AddListener([linksRef] { linksRef->OpenTab(kStoreLink); });
  ButtonNamed("RateNowBTN")->AddListener([linksRef] { linksRef->OpenTab(kStoreLink); });

  auto& coinLabel = scene.CreateObject("CoinCounter").AddComponent<game::REKT_>();
  coinLabel.prefs = prefs;
  coinLabel.TXT = menu.Object("TXT")->GetComponent<engine::Text>();

  auto& gift = scene.CreateObject("Gift").AddComponent<game::FRI>();
  gift.prefs = prefs;
  gift.FRI_BTN = menu.Object("FRI_BTN");
  gift.Ad = menu.Object("Ad");

  auto& rate = scene.CreateObject("RatePrompt").AddComponent<game::RateUs>();
  rate.RateUS = menu.Object("RateUS");
  rate.CloseRate = ButtonNamed("CloseRate");

  auto& help = scene.CreateObject("Help").AddComponent<game::HelpManager>();
  help.HelpUI = menu.Object("HelpUI");
  help.OK = ButtonNamed("OK");
}

// Escape (a phone's back key) closes the overlay on top, or leaves the open page for
// HOME. On HOME itself it does nothing: leaving the game takes the exit button.
void AddBackKey(engine::Scene& scene, const MenuObjects& menu) {
  auto& keys = scene.CreateObject("DesktopKeys").AddComponent<game::BackKey>();
  // The order counts: the overlays' buttons come first, so an open help or rating page closes
  // before the page under it. ExitBTN is left out, which is why Escape does nothing on HOME.
  for (const char* name : {"OK", "CloseRate", "StartBack", "AboutBack", "CloseSetting", "TuningBackToHome"})
    keys.buttons.push_back(menu.ButtonNamed(name));
}

}  // namespace

// Only declares: the lambdas run later, when the scene loads. The handles core, showroom and menu
// are therefore captured by value, and can be read only in stages after the one that fills them.
// The roster's entries are captured by reference, so the roster has to outlive the recipe.
void DeclareGarage(engine::SceneRecipe& recipe) {
  // Each stage takes what the earlier ones made; one that misses an object fails the load.
  // What the shops sell (their icons drawn on the CPU, some 12 ms) is made once a run:
  // beside the garage's few core objects, not in the showroom's stage, which dresses the
  // cars with it.
  auto core = recipe.Add([](engine::Scene& scene) {
    content::Tuning();
    return BuildCoreObjects(scene);
  });
  // The roster's models take a frame each, so that no frame of the load holds them all
  // (the showroom then only assembles them).
  for (const content::RosterVehicle& entry : content::VehicleRoster())
    recipe.AddStage([&entry](engine::Scene& scene) { content::PrepareCarModel(scene.engine(), entry.look); });
  // Comes after the models are prepared, and needs both cameras of the first stage. The result is
  // the object whose children are the cars, kept for the showroom's controls.
  auto showroom = recipe.Add([core](engine::Scene& scene) -> engine::Made<engine::Ref<engine::GameObject>> {
    return engine::Ref<engine::GameObject>(&BuildShowroom(scene, *core->mainCamera, *core->tuningCamera));
  });
  // Has to run before the menu stage, which looks up what is built here, and before the later ones
  // that need HOME_UI, TUNING_UI or the toast.
  recipe.AddStage([core](engine::Scene& scene) { BuildPages(scene, core->prefs.get()); });
  auto menu = recipe.Add([core](engine::Scene& scene) -> engine::Made<MenuObjects> {
    auto menu = MenuObjects::Find(scene);
    // Wiring happens only if every name was found; otherwise the failure goes back as the stage's
    // result and no component is made.
    if (menu) WireMenu(scene, *core, *menu);
    return menu;
  });
  recipe.AddStage([core, showroom](engine::Scene& scene) {
    return BuildShowroomControls(scene, core->prefs.get(), **showroom);
  });
  recipe.AddStage(BuildSettingsToggles);
  recipe.AddStage(BuildLightOptions);
  recipe.AddStage(BuildTuningView);
  recipe.AddStage([menu](engine::Scene& scene) { AddBackKey(scene, *menu); });
  // Comes last, when the buttons of all the stages above exist.
  recipe.AddStage(AddButtonClicks);
}

}  // namespace scenes
