/*
 * Runs the job board from saved state: clicks write the prefs, and OnBeforeDraw reads them back to
 * refresh labels and locks. The destination is not kept here; it is worked out on each call from
 * the yard name in Place and the index SendBar saved. Bargiry starts a job, and RedBar::Pay later
 * reverses its flag, zones and panel.
 */
#include "game/cargo/menu_bar.h"

#include "engine/engine.h"
#include "game/cargo/companies.h"
#include "game/save/coins.h"
#include "game/save/save_keys.h"

namespace game {

const std::array<MenuBar::Lockable, 6> MenuBar::kLockables{{
    {"Tanker2", 6000, "SÄqºHoU", " ¾§w 6,000"},
    {"Tanker3", 6500, "c²I~¶", " ¾§w 6,500"},
    {"Tanker4", 7000, "¦ÃGHp¼¶", " ¾§w 7,000"},
    {"Tanker5", 7500, "¸Äq¹M o§ºIU", " ¾§w 7,500"},
    {"Tanker6", 8000, "ÍÄI¶ pI¬", " ¾§w 8,000"},
    {"Tanker7", 8500, "¾²¼²", " ¾§w 8,500"},
}};

namespace {

engine::Text* LabelOf(engine::Button& button) { return button.gameObject().GetComponentInChildren<engine::Text>(true); }

}  // namespace

std::array<engine::Ref<engine::Button>*, 8> MenuBar::Bars() { return {&Bar1, &Bar2, &Bar3, &Bar4, &Bar5, &Bar6, &Bar7, &Bar8}; }
std::array<engine::Ref<engine::GameObject>*, 6> MenuBar::Locks() { return {&Lock3, &Lock4, &Lock5, &Lock6, &Lock7, &Lock8}; }

// The order must match kCompanies, since the index comes from CompanyByPlace. The index is not
// checked here, so it has to be 0 to 7.
const MenuBar::ObjectList& MenuBar::DestinationList(std::size_t company) const {
  const std::array<const ObjectList*, 8> lists{&Velkor, &Torvin, &Quenna, &Dravel, &Sorrin, &Pellam, &Ulmora, &Mobrin};
  return *lists[company];
}

void MenuBar::OnCreated() {
  if (Kheir) Kheir->AddListener([this] {
    if (MenuUi) MenuUi->SetActive(false);
    engine().time().timeScale = 1;
  });
  auto bars = Bars();
  for (int tanker = 1; tanker <= 8; ++tanker) {
    engine::Ref<engine::Button>& bar = *bars[static_cast<std::size_t>(tanker - 1)];
    if (!bar) continue;
    if (tanker <= 2) {
      // The number is captured by value, as the loop variable is gone when the click comes.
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
  // Cargo 3 is entry 0, so this may only be called with 3 to 8.
  const Lockable& lock = kLockables[static_cast<std::size_t>(tanker - 3)];
  auto state = prefs->LoadString(lock.unlockKey);
  // With no state to read, the click neither charges nor starts a job.
  if (!state) return;
  if (*state == "B") {
    TakeCargo(tanker);
    return;
  }
  switch (SpendCoins(*prefs, lock.price)) {
    // The unlock is recorded only once the coins are paid, and the job waits for another click.
    case SpendResult::Paid: prefs->SaveString(lock.unlockKey, "B"); break;
    case SpendResult::TooPoor:
      if (Toast) Toast->Show();
      break;
    case SpendResult::Unreadable: break;
  }
}

// Gives null when no place is linked, the yard is unknown or the saved index lies outside the
// list; callers then leave the delivery zone and labels alone.
engine::GameObject* MenuBar::Destination() const {
  if (!Place) return nullptr;
  auto company = cargo::CompanyByPlace(Place->PlaceName);
  if (!company) return nullptr;
  const ObjectList& list = DestinationList(*company);
  const int index = prefs->LoadInt(keys::kDestination);
  if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
  return list[static_cast<std::size_t>(index)].get();
}

void MenuBar::Bargiry() {
  if (Etelaat) Etelaat->SetActive(true);
  prefs->SaveInt(keys::kCarryingCargo, 1);
  for (auto& zone : Green)
    if (zone) zone->SetActive(false);
  if (MenuUi) MenuUi->SetActive(false);
  engine().time().timeScale = 1;
  if (engine::GameObject* destination = Destination()) destination->SetActive(true);
}

void MenuBar::OnBeforeDraw() {
  auto bars = Bars();
  auto locks = Locks();
  for (std::size_t i = 0; i < kLockables.size(); ++i) {
    // Entry 0 is cargo 3: its button is bars[2], but its lock is locks[0], because cargo 1 and 2
    // have no locks.
    engine::Button* bar = bars[i + 2]->get();
    auto state = prefs->LoadString(kLockables[i].unlockKey);
    if (!bar || !state) continue;
    engine::Text* label = LabelOf(*bar);
    const bool unlocked = *state == "B";
    if (label) label->text = unlocked ? kLockables[i].unlockedLabel : kLockables[i].lockedLabel;
    if (unlocked && *locks[i]) (*locks[i])->SetActive(false);
  }
  engine::GameObject* destination = Destination();
  if (!destination) return;
  // The zone object's name doubles as the destination code: one named "Q" shows "Quenna Chemicals"
  // on the second label. A name that matches no code leaves that label unchanged.
  if (Neshan) Neshan->text = destination->name();
  if (auto company = cargo::CompanyByCode(destination->name()); company && NeshanFarsi)
    NeshanFarsi->text = cargo::kCompanies[*company].displayName;
}

}  // namespace game
