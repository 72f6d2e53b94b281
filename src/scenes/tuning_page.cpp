/*
 * Builds the garage's tuning page in one pass and leaves it hidden. For each shop the catalogue's
 * item lists go into the shop component, and the matching pictures, swatches or texts come back as
 * an icon set from which the row of buttons is laid out. The nine categories are handed to the
 * tuning handler by reference, while the lights and the logos are switched by panel groups that
 * live on inside the button listeners. The two mechanisms are tied together at the end, so that
 * opening one side closes the other.
 */
#include "scenes/tuning_page.h"

#include <algorithm>
#include <string>
#include <vector>

#include "game/frontend/coin_label.h"
#include "game/save/scrambled_prefs.h"
#include "game/tuning/part_shop.h"
#include "game/tuning/tuning_handler.h"
#include "scenes/content/tuning_items.h"
#include "scenes/content/vehicle_roster.h"
#include "scenes/ui_kit.h"

namespace scenes {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Scene;

const Color kNoColor{0, 0, 0, 0};
const Color kDarkLabel = Color::Rgb(0x14202E);
constexpr float kShopWidth = 970, kShopHeight = 210;
// The item row ends here, clear of the preview and the buy button on the right.
constexpr float kRowRight = kShopWidth - 300;

// What a shop's icons show: a picture, a paint swatch or a text.
struct IconSet {
  content::SpriteList sprites;
  std::vector<Color> swatches;
  std::vector<std::string> texts;
  // StockShop fills one of the three lists and leaves the others empty, so the longest is the item
  // count.
  std::size_t size() const { return std::max({sprites.size(), swatches.size(), texts.size()}); }
};

// Keeps the order of the materials, so swatch k shows the colour of entry k in the shop's Colors.
// The entries are dereferenced and must not be null.
std::vector<Color> Swatches(const content::MaterialList& materials) {
  std::vector<Color> colors;
  for (const auto& m : materials) colors.push_back(m->color);
  return colors;
}

// Fills the shop's item lists from the catalogue and says what its icons show.
IconSet StockShop(game::PartShop& shop) {
  const content::TuningItems& items = content::Tuning();
  const std::string name = shop.member().name;
  if (name == "BodyColorPurchase" || name == "WheelColorPurchase") {
    shop.Colors = items.colors;
    return {{}, Swatches(items.colors), {}};
  }
  if (name == "SkinPurchase") {
    shop.Skins = items.skins;
    return {items.skinIcons, {}, {}};
  }
  // The distances, prices and names are read by the same index, so an item added to one list must
  // be added to all three.
  if (name == "KafKhabPurchase") {
    shop.Suspension = items.suspensionDistances;
    shop.Prices = items.suspensionPrices;
    return {{}, {}, items.suspensionNames};
  }
  if (name == "FrontLightPurchase") {
    shop.lights = items.frontLights;
    return {items.frontLightIcons, {}, {}};
  }
  if (name == "RearLightPurchase") {
    shop.lights = items.rearLights;
    return {items.rearLightIcons, {}, {}};
  }
  // These shops differ only in their mesh and icon lists. BuildShop makes as many items as there
  // are icons, without looking at the meshes, so both lists need the same length and order.
  struct MeshShop {
    const char* name;
    const content::MeshList& meshes;
    const content::SpriteList& icons;
  } meshShops[] = {{"WheelPurchase", content::RimMeshes(), items.rimIcons},
                   {"SpoilerPurchase", content::SpoilerMeshes(), items.spoilerIcons},
                   {"RoofPurchase", content::RoofMeshes(), items.roofIcons},
                   {"HoodPurchase", content::HoodMeshes(), items.hoodIcons},
                   {"EgzozPurchase", content::ExhaustMeshes(), items.exhaustIcons}};
  for (const MeshShop& m : meshShops) {
    if (name != m.name) continue;
    shop.mesh = m.meshes;
    return {m.icons, {}, {}};
  }
  // An unmatched name ends up here as well, so a new kind of shop needs its own branch above or it
  // shows the logo icons.
  return {items.logoIcons, {}, {}};  // the five logo shops
}

// A shop's panel, named after the shop: its title, a row of item icons with their
// status tags below them, the preview and the buy / equip button.
game::PartShop& BuildShop(Scene& scene, GameObject& parent, const char* shopName, const char* title, float top,
                          game::ScrambledPrefs* prefs) {
  const float height = kShopHeight - top;
  auto& panel = MakePanel(scene, parent, shopName, At(0, 0, 0, top, kShopWidth, height));
  // The result of FindShopMember is dereferenced at once, so shopName must be one it knows.
  // StockShop later picks the stock by that member's name.
  auto& shop = panel.AddComponent<game::PartShop>(*game::FindShopMember(shopName));
  shop.prefs = prefs;
  shop.myclip = content::PurchaseChime();
  for (const content::RosterVehicle& car : content::VehicleRoster()) shop.CarKeyNames.push_back(car.keyName);
  const IconSet icons = StockShop(shop);
  MakeLabel(scene, panel, std::string(shopName) + "Title", title, At(0, 0, 18, 8, 400, 28), 22, palette::kMuted,
            engine::TextAlign::Left);

  const std::size_t n = icons.size();
  // Icons stand 96 apart until the row would pass kRowRight, then they close up: 670 - 18 leaves
  // 652, so six items keep 96 and ten get 65.2. The height limits the size too: a full shop of 210
  // allows 122, so the step decides and gives 88, while a logo shop of 164 allows only 76. With no
  // items the float division gives infinity, the step is 96 and the loop does not run.
  const float step = std::min(96.0f, (kRowRight - 18) / static_cast<float>(n));
  const float size = std::min(step - 8, height - 88);
  for (std::size_t k = 0; k < n; ++k) {
    const float x = 18 + step * static_cast<float>(k);
    const std::string label = k < icons.texts.size() ? icons.texts[k] : "";
    auto& icon = MakeButton(scene, panel, "Icons" + std::to_string(k), label, At(0, 0, x, 42, size, size),
                            k < icons.swatches.size() ? icons.swatches[k] : Color{1, 1, 1, 1}, 15);
    auto* image = icon.gameObject().GetComponent<engine::Image>();
    if (k < icons.sprites.size()) image->sprite = icons.sprites[k];
    // A text item has no swatch and would stay white, which hides the light label that MakeButton
    // gives it.
    if (!icons.texts.empty()) image->color = palette::kButton;
    // Icons and Buy grow together in this loop, so index k means the same item in both.
    shop.Icons.emplace_back(&icon.gameObject());
    // Under a narrow swatch "اعمال شده" (applied) takes two lines of the tag.
    auto& status = MakeButton(scene, panel, "Buy" + std::to_string(k), "", At(0, 0, x, 46 + size, size, 34),
                              palette::kPanelDark, 15);
    // The tag is only as wide as its icon, so the label may shrink to 8 and its stretch value goes
    // down from MakeButton's 6 to 2.
    engine::Text& statusText = InDisplayFont(*engine::FirstChildText(status.gameObject()), 8);
    statusText.gameObject().GetComponent<engine::Widget>()->Stretch(2);
    shop.Buy.emplace_back(&status);
  }

  // A shop gets either FinalImage or FinalText, never both, depending on whether its items are
  // texts.
  if (icons.texts.empty()) {
    auto& preview = MakePanel(scene, panel, "FinalImage", At(1, 0.5f, -196, 8, 84, 84), kNoColor);
    shop.FinalImage = preview.GetComponent<engine::Image>();
  } else {
    shop.FinalText = &MakeLabel(scene, panel, "FinalText", "", At(1, 0.5f, -196, 8, 120, 60), 20);
  }
  shop.FinalBuy = &MakeButton(scene, panel, "FinalBuy", "", At(1, 0.5f, -16, 8, 160, 64), palette::kAccent, 22);
  InDisplayFont(*engine::FirstChildText(shop.FinalBuy->gameObject()), 14);
  return shop;
}

struct Category {
  const char* page;      // the button's name
  const char* label;
  const char* panel;     // the category panel's name
  const char* shop;
  const char* title;
};

// BuildTuningPage pairs these rows by index with its lists of handler buttons and panels. A row
// moved or added here must be moved or added there too.
const Category kCategories[] = {
    {"BodyColor", "BODY COLOUR", "BodyColorEvent", "BodyColorPurchase", "Body colour"},
    {"Wheels", "RIMS", "WheelEvent", "WheelPurchase", "Rims"},
    {"WheelColor", "RIM COLOUR", "WheelColorEvent", "WheelColorPurchase", "Rim colour"},
    {"Suspension", "SUSPENSION", "SuspensionEvent", "KafKhabPurchase", "Suspension travel"},
    {"Spoiler", "SPOILER", "SpoilerEvent", "SpoilerPurchase", "Spoiler"},
    {"Roof", "ROOF", "RoofEvent", "RoofPurchase", "Roof"},
    {"Hood", "HOOD", "HoodEvent", "HoodPurchase", "Hood"},
    {"Egzoz", "EXHAUST", "EgzozEvent", "EgzozPurchase", "Exhaust"},
    {"Skin", "SKIN", "SkinEvent", "SkinPurchase", "Skin"},
};

// The panel name stays empty because these five share the one LogosEvent area; `page` names the
// tab.
const Category kLogoShops[] = {
    {"SideLogoTab", "SIDE", "", "SideLogoPurchase", "Side logo"},
    {"CapotLogoLTab", "HOOD L", "", "CapotLogoLPurchase", "Hood logo, left"},
    {"CapotLogoRTab", "HOOD R", "", "CapotLogoRPurchase", "Hood logo, right"},
    {"GlassLogoLTab", "GLASS L", "", "GlassLogoLPurchase", "Window logo, left"},
    {"GlassLogoRTab", "GLASS R", "", "GlassLogoRPurchase", "Window logo, right"},
};

// Starts at x 290, 20 past the category column (20 + 250 = 270), and ends at 1260 on the 1280
// canvas. It begins inactive, so a shop built into it stays hidden until its button is used.
GameObject& ShopArea(Scene& scene, GameObject& page, const std::string& name) {
  auto& area = MakePanel(scene, page, name, At(0, 1, 290, -16, kShopWidth, kShopHeight), kNoColor);
  area.SetActive(false);
  return area;
}

// The image starts white because selection is shown by recolouring it, and the label is darkened
// to stay readable on white.
engine::Button& SideButton(Scene& scene, GameObject& column, const char* name, const char* label, float y) {
  auto& button = MakeButton(scene, column, name, label, At(0.5f, 0, 0, y, 214, 44), Color{1, 1, 1, 1}, 19);
  engine::FirstChildText(button.gameObject())->color = kDarkLabel;
  return button;
}

// Shows one of a group of panels and whitens all but its button: hiding comes first, so
// the shop that is left hands the car back before the next one takes it.
struct PanelGroup {
  // Panel i belongs to button i. Show takes a negative index to hide all panels and whiten all
  // buttons; any other index must be below panels.size(), as it is not checked.
  std::vector<engine::Ref<GameObject>> panels;
  std::vector<engine::Ref<engine::Image>> buttons;
  void Show(int which) const {
    for (std::size_t i = 0; i < panels.size(); ++i)
      if (static_cast<int>(i) != which && panels[i]) panels[i]->SetActive(false);
    if (which >= 0 && panels[static_cast<std::size_t>(which)]) panels[static_cast<std::size_t>(which)]->SetActive(true);
    for (std::size_t i = 0; i < buttons.size(); ++i)
      if (buttons[i])
        buttons[i]->color = static_cast<int>(i) == which ? game::TuningHandler::kGreen : game::TuningHandler::kWhite;
  }
};

}  // namespace

GameObject& BuildTuningPage(Scene& scene, GameObject& canvas, game::ScrambledPrefs* prefs) {
  auto& page = MakePage(scene, canvas, "TUNING_UI");
  auto& handler = page.AddComponent<game::TuningHandler>();

  auto& column = MakePanel(scene, page, "CategoryPanel", At(0, 0, 20, 16, 250, 688));
  MakeLabel(scene, column, "TuningTitle", "TUNING", At(0.5f, 0, 0, 12, 220, 44), 32).bold = true;
  // Both lists hold the addresses of the handler's own references, in the order of kCategories, so
  // the loop below can fill them by index.
  engine::Ref<engine::Button>* buttons[] = {&handler.BodyColor, &handler.Wheels, &handler.WheelColor,
                                            &handler.Suspension, &handler.Spoiler, &handler.Roof,
                                            &handler.Hood, &handler.Egzoz, &handler.Skin};
  engine::Ref<GameObject>* panels[] = {&handler.BodyColorEvent, &handler.WheelEvent, &handler.WheelColorEvent,
                                       &handler.SuspensionEvent, &handler.SpoilerEvent, &handler.RoofEvent,
                                       &handler.HoodEvent, &handler.EgzozEvent, &handler.SkinEvent};
  // Nine buttons 50 apart take y from 66 to 516. The gap of 10 puts the three extra buttons at
  // 526, 576 and 626, and the last ends at 670 inside the column's 688.
  float y = 66;
  for (std::size_t i = 0; i < std::size(kCategories); ++i, y += 50) {
    const Category& c = kCategories[i];
    *buttons[i] = &SideButton(scene, column, c.page, c.label, y);
    auto& area = ShopArea(scene, page, c.panel);
    *panels[i] = &area;
    BuildShop(scene, area, c.shop, c.title, 0, prefs);
  }

  // The lights and the logos: their own buttons and panels beside the nine categories.
  y += 10;
  PanelGroup extras;
  const char* extraButtons[][2] = {{"FrontLightButton", "FRONT LIGHTS"}, {"RearLightButton", "REAR LIGHTS"},
                                   {"LogosBTN", "LOGOS"}};
  std::vector<engine::Button*> extraButtonList;
  for (auto& [name, label] : extraButtons) {
    extraButtonList.push_back(&SideButton(scene, column, name, label, y));
    extras.buttons.emplace_back(extraButtonList.back()->gameObject().GetComponent<engine::Image>());
    y += 50;
  }
  auto& front = ShopArea(scene, page, "FrontLightEvent");
  BuildShop(scene, front, "FrontLightPurchase", "Headlight lenses", 0, prefs);
  auto& rear = ShopArea(scene, page, "RearLightEvent");
  BuildShop(scene, rear, "RearLightPurchase", "Tail-light lenses", 0, prefs);
  auto& logos = ShopArea(scene, page, "LogosEvent");
  // Same order as extraButtons, since the listeners pass the button's index on to Show.
  extras.panels = {&front, &rear, &logos};

  PanelGroup logoShops;
  for (std::size_t i = 0; i < std::size(kLogoShops); ++i) {
    const Category& c = kLogoShops[i];
    // Five tabs 150 apart end at 740, within the shop's 970. They are 38 high and the shops below
    // start at 46, which leaves a gap of 8.
    auto& tab = MakeButton(scene, logos, c.page, c.label, At(0, 0, 150.0f * static_cast<float>(i), 0, 140, 38),
                           Color{1, 1, 1, 1}, 17);
    engine::FirstChildText(tab.gameObject())->color = kDarkLabel;
    logoShops.buttons.emplace_back(tab.gameObject().GetComponent<engine::Image>());
    auto& shop = BuildShop(scene, logos, c.shop, c.title, 46, prefs);
    logoShops.panels.emplace_back(&shop.gameObject());
    if (i > 0) shop.gameObject().SetActive(false);
  }
  // The loop has already hidden the shops after the first; this call also colours the first tab as
  // selected.
  logoShops.Show(0);
  // Each listener captures its own copy of the group, because logoShops is a local that is gone
  // once the page is built.
  for (std::size_t i = 0; i < logoShops.buttons.size(); ++i)
    logoShops.buttons[i]->gameObject().GetComponent<engine::Button>()->AddListener(
        [logoShops, i] { logoShops.Show(static_cast<int>(i)); });

  engine::Ref<game::TuningHandler> handlerRef = &handler;
  for (std::size_t i = 0; i < extraButtonList.size(); ++i)
    extraButtonList[i]->AddListener([handlerRef, extras, i] {
      // The handler drops its category before the extra panel is shown. The reference is tested
      // because the listener may outlive the handler.
      if (handlerRef) {
        handlerRef->PageName = "NoSelected";
        handlerRef->NoSelected();
      }
      extras.Show(static_cast<int>(i));
    });
  // The reverse direction: a category button closes the lights and logos. The category's own panel
  // is left to the handler, which holds both references.
  for (auto* button : buttons) (*button)->AddListener([extras] { extras.Show(-1); });

  auto& coins = MakePanel(scene, page, "TuningCoins", At(1, 0, -250, 16, 240, 56), palette::kPanelDark);
  auto& coinText = MakeLabel(scene, coins, "TXT", "", At(1, 0.5f, -16, 0, 200, 44), 28, palette::kText,
                             engine::TextAlign::Right);
  coinText.bold = true;
  coinText.minFontSize = 16;  // a balance of ten digits
  auto& coinLabel = scene.CreateObject("TuningCoinCounter", &page).AddComponent<game::REKT_>();
  coinLabel.prefs = prefs;
  coinLabel.TXT = &coinText;
  MakeButton(scene, page, "TuningBackToHome", "BACK", At(1, 0, -500, 16, 220, 56), palette::kPanelDark);

  // The shop areas are inactive in their own right, so activating the page does not by itself open
  // one.
  page.SetActive(false);
  return page;
}

}  // namespace scenes
