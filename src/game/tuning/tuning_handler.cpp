/*
 * Keeps one shop panel open at a time, following the page name. A button's listener only stores
 * the new name and calls the applier; the panels change in the next frame step, which looks the
 * name up in the page table and runs that page's operation. Those operations all end in
 * ShowCategory, which redraws the whole page from a category number, so running it again each
 * frame is harmless to the choice made. The applier is looked up by tag and may be null.
 */
#include "game/tuning/tuning_handler.h"

#include "engine/scene.h"
#include "engine/ui/image.h"

namespace game {
namespace {

// Ties a page name to its operation. A name without a row here matches nothing in OnFrame, and the
// panels then stay as they were.
struct Page {
  const char* name;
  void (TuningHandler::*operation)();
};

// In the order the frame step compares them.
const Page kPages[] = {
    {"NoSelected", &TuningHandler::NoSelected}, {"BodyColor", &TuningHandler::BodyColor_},
    {"Wheels", &TuningHandler::Wheels_},        {"Suspension", &TuningHandler::Suspension_},
    {"Spoiler", &TuningHandler::Spoiler_},      {"Roof", &TuningHandler::Roof_},
    {"Hood", &TuningHandler::Hood_},            {"Glass", &TuningHandler::Glass_},
    {"Egzoz", &TuningHandler::Egzoz_},          {"WheelColor", &TuningHandler::WheelColor_},
    {"Skin", &TuningHandler::Skin_},
};

}  // namespace

void TuningHandler::OnCreated() {
  // The applier must be found before UpdateCall, which does nothing while the reference is null.
  FindApplier();
  PageName = "NoSelected";
  UpdateCall();
  struct Binding {
    engine::Ref<engine::Button>* button;
    const char* page;
  } bindings[] = {{&BodyColor, "BodyColor"}, {&Wheels, "Wheels"},   {&Suspension, "Suspension"},
                  {&Spoiler, "Spoiler"},     {&Roof, "Roof"},       {&Hood, "Hood"},
                  {&Egzoz, "Egzoz"},         {&WheelColor, "WheelColor"}, {&Skin, "Skin"}};
  for (const Binding& b : bindings) {
    if (!*b.button) continue;
    // The listener keeps its own copy of the name, as the table is local to this call.
    std::string page = b.page;
    (*b.button)->AddListener([this, page] {
      PageName = page;
      UpdateCall();
    });
  }
}

void TuningHandler::OnFrame() {
  // Looked up again each frame, so a player object that has been replaced is picked up.
  FindApplier();
  for (const Page& page : kPages) {
    if (PageName == page.name) {
      (this->*page.operation)();
      return;
    }
  }
}

void TuningHandler::FindApplier() {
  auto* player = scene().FindWithTag("_PLAYER");
  UpdateAllSaves = player ? player->GetComponent<game::UpdateAllSaves>() : nullptr;
}

void TuningHandler::UpdateCall() {
  if (UpdateAllSaves) UpdateAllSaves->UPDATE_CALL();
}

// The array follows the order of Category, as does the one in PanelOf; a new category needs its
// entry at the same place in both. kNone (-1) would read outside the array.
engine::Ref<engine::Button>& TuningHandler::ButtonOf(int category) {
  engine::Ref<engine::Button>* buttons[] = {&BodyColor, &Wheels, &WheelColor, &Suspension, &Spoiler,
                                            &Roof,      &Hood,   &Egzoz,      &Skin};
  return *buttons[category];
}

engine::Ref<engine::GameObject>& TuningHandler::PanelOf(int category) {
  engine::Ref<engine::GameObject>* panels[] = {&BodyColorEvent, &WheelEvent, &WheelColorEvent,
                                               &SuspensionEvent, &SpoilerEvent, &RoofEvent,
                                               &HoodEvent,       &EgzozEvent,   &SkinEvent};
  return *panels[category];
}

// With kNone no index matches, so all the buttons turn white and all the panels are hidden. For
// kWheels (1), only button 1 turns green and only panel 1 stays.
void TuningHandler::ShowCategory(int category) {
  for (int c = 0; c < kCount; ++c)
    if (auto& button = ButtonOf(c))
      if (auto* image = button->gameObject().GetComponent<engine::Image>()) image->color = c == category ? kGreen : kWhite;
  // Hide first, then show: the shop that is left hands the car back before the next
  // one takes it.
  for (int c = 0; c < kCount; ++c)
    if (c != category) DEACTIVE(PanelOf(c).get());
  if (category != kNone) ACTIVE(PanelOf(category).get());
}

void TuningHandler::NoSelected() { ShowCategory(kNone); }
void TuningHandler::BodyColor_() { ShowCategory(kBodyColor); }
void TuningHandler::Wheels_() { ShowCategory(kWheels); }
void TuningHandler::Suspension_() { ShowCategory(kSuspension); }
void TuningHandler::Spoiler_() { ShowCategory(kSpoiler); }
void TuningHandler::Roof_() { ShowCategory(kRoof); }
void TuningHandler::Hood_() { ShowCategory(kHood); }
// A page without a panel of its own closes whichever one is open.
void TuningHandler::Logos_() { ShowCategory(kNone); }
void TuningHandler::Glass_() { ShowCategory(kNone); }
void TuningHandler::Lights_() { ShowCategory(kNone); }
void TuningHandler::Egzoz_() { ShowCategory(kEgzoz); }
void TuningHandler::Pelak_() { ShowCategory(kNone); }
void TuningHandler::WheelColor_() { ShowCategory(kWheelColor); }
void TuningHandler::Skin_() { ShowCategory(kSkin); }

void TuningHandler::ACTIVE(engine::GameObject* object) {
  if (object) object->SetActive(true);
}
void TuningHandler::DEACTIVE(engine::GameObject* object) {
  if (object) object->SetActive(false);
}

void TuningHandler::Describe(engine::Fields& fields) const { fields.Add("PageName", PageName); }

}  // namespace game
