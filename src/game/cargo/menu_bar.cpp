/*
 * Connects the board's buttons to the saved game. A click on a cargo button either starts a job
 * through TakeCargo and Bargiry or spends coins on an unlock, and both leave their result in
 * prefs. OnBeforeDraw reads the unlock states and the destination back from there for each
 * picture, so the clicks never touch the labels themselves.
 */
#include "game/cargo/menu_bar.h"

#include "engine/engine.h"
#include "game/frontend/coin_label.h"
#include "game/save/coins.h"
#include "game/save/save_keys.h"

namespace game {

namespace {

// A locked cargo's label: its price in coins (" ¾§w 6,000").
MenuBar::Lockable LockableCargo(const char* unlockKey, int32_t price, const char* unlockedLabel) {
  return {unlockKey, price, unlockedLabel, " ¾§w " + GroupThousands(price)};
}

engine::Text* LabelOf(engine::Button& button) { return button.gameObject().GetComponentInChildren<engine::Text>(true); }

}  // namespace

const std::array<MenuBar::Lockable, 6> MenuBar::kLockables{{
    LockableCargo("Tanker2", 6000, "SÄqºHoU"),
    LockableCargo("Tanker3", 6500, "c²I~¶"),
    LockableCargo("Tanker4", 7000, "¦ÃGHp¼¶"),
    LockableCargo("Tanker5", 7500, "¸Äq¹M o§ºIU"),
    LockableCargo("Tanker6", 8000, "ÍÄI¶ pI¬"),
    LockableCargo("Tanker7", 8500, "¾²¼²"),
}};

std::array<engine::Ref<engine::Button>*, 8> MenuBar::Bars() { return {&Bar1, &Bar2, &Bar3, &Bar4, &Bar5, &Bar6, &Bar7, &Bar8}; }
// Entry i goes with kLockables[i] and with entry i + 2 of Bars(), all three standing for cargo i +
// 3.
std::array<engine::Ref<engine::GameObject>*, 6> MenuBar::Locks() { return {&Lock3, &Lock4, &Lock5, &Lock6, &Lock7, &Lock8}; }

// The result points into Companies, so it holds only until that vector changes. When two companies
// share a place name, the first one wins.
const MenuBar::ObjectList* MenuBar::DestinationList(std::string_view placeName) const {
  for (const CompanyRoute& route : Companies)
    if (placeName == route.company.placeName) return &route.destinations;
  return nullptr;
}

void MenuBar::OnCreated() {
  if (Kheir) Kheir->AddListener([this] {
    if (MenuUi) MenuUi->SetActive(false);
    engine().time().timeScale = 1;
  });
  auto bars = Bars();
  for (int tanker = 1; tanker <= 8; ++tanker) {
    engine::Ref<engine::Button>& bar = *bars[static_cast<std::size_t>(tanker - 1)];
    // A missing button is skipped without shifting the numbers of those after it.
    if (!bar) continue;
    if (tanker <= 2) {
      bar->AddListener([this, tanker] { TakeCargo(tanker); });
    } else {
      bar->AddListener([this, tanker] { UnlockOrStart(tanker); });
    }
  }
}

void MenuBar::TakeCargo(int tanker) {
  Bargiry();
  prefs->SaveInt(keys::kTanker, tanker);
}

void MenuBar::UnlockOrStart(int tanker) {
  // Valid for cargo 3 to 8 only: cargo 3 uses entry 0, cargo 8 entry 5.
  const Lockable& lock = kLockables[static_cast<std::size_t>(tanker - 3)];
  auto state = prefs->LoadString(lock.unlockKey);
  if (!state) return;
  if (*state == "B") {
    TakeCargo(tanker);
    return;
  }
  switch (SpendCoins(*prefs, lock.price)) {
    // The unlock is written only once the coins are spent; a failed payment leaves the cargo
    // locked.
    case SpendResult::Paid: prefs->SaveString(lock.unlockKey, "B"); break;
    case SpendResult::TooPoor:
      if (Toast) Toast->Show();
      break;
    case SpendResult::Unreadable: break;
  }
}

// Null when there is no place holder, the place names no company, the saved index lies outside the
// list (7 in a list of seven) or the entry is empty.
engine::GameObject* MenuBar::Destination() const {
  if (!Place) return nullptr;
  const ObjectList* list = DestinationList(Place->PlaceName);
  if (!list) return nullptr;
  const int index = prefs->LoadInt(keys::kDestination);
  if (index < 0 || index >= static_cast<int>(list->size())) return nullptr;
  return (*list)[static_cast<std::size_t>(index)].get();
}

void MenuBar::Bargiry() {
  if (Etelaat) Etelaat->SetActive(true);
  prefs->SaveInt(keys::kCarryingCargo, 1);
  for (auto& zone : Green)
    if (zone) zone->SetActive(false);
  if (MenuUi) MenuUi->SetActive(false);
  engine().time().timeScale = 1;
  // Without a destination the job still starts, but no delivery zone is switched on.
  if (engine::GameObject* destination = Destination()) destination->SetActive(true);
}

void MenuBar::OnBeforeDraw() {
  auto bars = Bars();
  auto locks = Locks();
  for (std::size_t i = 0; i < kLockables.size(); ++i) {
    engine::Button* bar = bars[i + 2]->get();
    auto state = prefs->LoadString(kLockables[i].unlockKey);
    // Without a readable state the label and the lock picture both stay as they are.
    if (!bar || !state) continue;
    engine::Text* label = LabelOf(*bar);
    const bool unlocked = *state == "B";
    if (label) label->text = unlocked ? kLockables[i].unlockedLabel : kLockables[i].lockedLabel;
    if (unlocked && *locks[i]) (*locks[i])->SetActive(false);
  }
  engine::GameObject* destination = Destination();
  if (!destination) return;
  if (Neshan) Neshan->text = destination->name();
  if (!NeshanFarsi) return;
  // Matches the zone object's own name against the company codes; with no match the previous
  // display name stays.
  for (const CompanyRoute& route : Companies)
    if (destination->name() == route.company.code) {
      NeshanFarsi->text = route.company.displayName;
      return;
    }
}

}  // namespace game
