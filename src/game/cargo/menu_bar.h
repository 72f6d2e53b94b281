#pragma once
// The job board of a company yard: eight cargo buttons, one per tanker. Cargo 1 and 2
// are free; cargo 3 to 8 are unlocked once with coins (the click that unlocks does not
// start a job; the next one does). Taking a cargo starts the job: "Hamel" = 1, "Tanker"
// = the cargo's number, the pickup zones hide, the board closes, the game runs again
// and the delivery zone drawn at the yard shows. Before every picture, also while the
// game is paused, the board relabels the cargo buttons by their unlocks and shows the
// destination's code and name.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/cargo/companies.h"
#include "game/cargo/place_name_controller.h"
#include "game/save/scrambled_prefs.h"
#include "kits/toast.h"

namespace game {

class MenuBar : public engine::Component {
 public:
  using ObjectList = std::vector<engine::Ref<engine::GameObject>>;

  struct Lockable {
    const char* unlockKey;
    int32_t price;
    const char* unlockedLabel;
    std::string lockedLabel;  // the price in coins
  };
  // Cargo 3 to 8, in order.
  static const std::array<Lockable, 6> kLockables;

  engine::Ref<kits::Toast> Toast;
  engine::Ref<ScrambledPrefs> prefs;
  engine::Ref<engine::GameObject> Etelaat;
  engine::Ref<engine::Button> Kheir;
  engine::Ref<engine::GameObject> MenuUi;
  engine::Ref<PlaceNameController> Place;
  ObjectList Green;
  // The companies in the board's order, each with its destination list (the list
  // named after the company: Velkor's, Torvin's, ...).
  struct CompanyRoute {
    cargo::Company company;
    ObjectList destinations;
  };
  std::vector<CompanyRoute> Companies;
  engine::Ref<engine::Text> Neshan, NeshanFarsi;
  engine::Ref<engine::Button> Bar1, Bar2, Bar3, Bar4, Bar5, Bar6, Bar7, Bar8;
  engine::Ref<engine::GameObject> Lock3, Lock4, Lock5, Lock6, Lock7, Lock8;

  // Starts the job at the current place; the caller stores "Tanker" afterwards.
  void Bargiry();
  // The destination list of the company with this place name; null for no company.
  const ObjectList* DestinationList(std::string_view placeName) const;

 protected:
  void OnCreated() override;
  void OnBeforeDraw() override;

 private:
  void TakeCargo(int tanker);
  void UnlockOrStart(int tanker);
  engine::GameObject* Destination() const;
  std::array<engine::Ref<engine::Button>*, 8> Bars();
  std::array<engine::Ref<engine::GameObject>*, 6> Locks();
};

}  // namespace game
