#pragma once
// A part shop of the tuning page: a row of items for one part of the car. Tapping an
// item's icon previews it on the model; FinalBuy buys the previewed item (or equips it
// when it is owned). Ownership and the equipped item are kept per car and per category
// (ShopMember gives the keys); the first time a shop is made for a car, item 0 becomes
// owned and equipped.
//
// While the shop is shown it keeps "InShop" at 1, so the applier leaves its previews on
// the model; when it is hidden it writes 0 and has the applier put the saved tuning
// back, so a preview that was not bought leaves with the shop.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/component.h"
#include "engine/ref.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/save/scrambled_prefs.h"
#include "game/tuning/shop_members.h"
#include "game/tuning/update_all_saves.h"

namespace game {

class PartShop : public engine::Component {
 public:
  using Parts = std::vector<engine::Ref<engine::GameObject>>;

  explicit PartShop(const ShopMember& member) : member_(&member) {}
  const ShopMember& member() const { return *member_; }

  engine::Ref<UpdateAllSaves> Updatee;  // skin shop
  engine::Ref<ScrambledPrefs> prefs;
  std::vector<std::shared_ptr<engine::Material>> Colors;  // body and rim colour shops
  std::vector<std::shared_ptr<engine::Material>> Skins;   // skin shop
  // One per item, each with the button that previews it; an Image (a Text in the
  // suspension shop) shows the item. Logo shops take the item's texture from it.
  std::vector<engine::Ref<engine::GameObject>> Icons;
  std::vector<std::shared_ptr<engine::Texture>> lights;
  std::vector<std::shared_ptr<engine::Mesh>> mesh;
  std::vector<float> Suspension;
  std::vector<engine::Ref<engine::Button>> Buy;  // their first child text: the item's status
  engine::Ref<engine::Button> FinalBuy;
  engine::Ref<engine::Image> FinalImage;
  engine::Ref<engine::Text> FinalText;  // suspension shop
  int32_t INX = 0;
  std::vector<int32_t> Prices;  // suspension shop
  std::shared_ptr<const engine::AudioClip> myclip;
  Parts OBJ, SPOILER, ROOF, HOOD;
  std::string CAR_NAME;
  std::vector<std::string> CarKeyNames;  // the roster's key names, by car index

  void SELECT(int item);
  void BuySelected(const std::string& scrambledCarName, int32_t price);
  void EquipSelected(const std::string& scrambledCarName);
  void Sound();

  void Describe(engine::Fields& fields) const override;

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnFrame() override;

 private:
  bool ReadCarName();
  void FindParts();
  void ResetSuspensionList();
  std::string Key(const char* prefix) const;
  std::string OwnershipKey(int item) const;
  bool Owned(int item) const;
  int32_t PriceOf(int item) const;
  std::string PriceText(int item) const;
  // Puts item `item` on one part; false when the item is not in the shop's list.
  bool ApplyItem(engine::GameObject& part, int item);
  void ApplyToParts(int item);
  void SetStatus(int item, const std::string& text);
  void SetStatusLabels();
  void ShowEquipped();
  UpdateAllSaves* Applier() const;

  const ShopMember* member_;
  bool strangeCarNameLogged_ = false;
};

}  // namespace game
