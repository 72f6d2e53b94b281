/*
 * Runs one tuning shop whose ShopMember picks the keys, price, part tag and way of dressing a
 * part. Each frame it reads the car name and tagged parts again, then rebuilds the status labels.
 * A tap goes through SELECT, which keeps the choice in INX and dresses the model without saving
 * it; FinalBuy then has BuySelected pay if needed and end in EquipSelected. CAR_NAME must be read
 * before a key is built, since the per-car keys are made from it.
 */
#include "game/tuning/part_shop.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/engine.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene.h"
#include "game/save/coins.h"
#include "game/tuning/suspension_distance.h"
#include "game/tuning/tuning_reads.h"

namespace game {
namespace {

constexpr float kLargeHoodScale = 2.7f;
constexpr int kLargeHood = 1;

void FindTagged(engine::Scene& scene, const char* tag, PartShop::Parts& out) {
  out.clear();
  for (engine::GameObject* o : scene.FindAllWithTag(tag)) out.emplace_back(o);
}

void SetScale(engine::GameObject& part, float s) { part.SetLocalScale({s, s, s}); }

}  // namespace

void PartShop::OnCreated() {
  if (member_->item == ItemOnPart::Skin) Updatee = Applier();
  ResetSuspensionList();
  if (ReadCarName()) {
    // Seeds the defaults once per car and category, before the selection is read below. A stored
    // value other than 1 counts as not yet opened.
    if (prefs->LoadInt(Key(member_->keys.firstOpen)) != 1) {
      prefs->SaveInt(Key(member_->keys.firstOpen), 1);
      prefs->SaveInt(Key(member_->keys.selection), 0);
      prefs->SaveInt(OwnershipKey(0), 1);
    }
    FindParts();
    const bool showSkin = member_->item != ItemOnPart::Skin || prefs->LoadInt(Key(keys::kSkinShownPrefix)) > 0;
    if (showSkin) ApplyToParts(prefs->LoadInt(Key(member_->keys.selection)));
    SetStatusLabels();
  }
  // A tap on an item's icon or on its status tag previews it.
  const std::size_t items = std::min(Icons.size(), Buy.size());
  // Stops at the shorter list: with 6 icons and 4 status buttons, only items 0 to 3 get listeners.
  // `item` is captured by value because the listeners outlive the loop.
  for (std::size_t k = 0; k < items; ++k) {
    const int item = static_cast<int>(k);
    if (Icons[k])
      if (auto* button = Icons[k]->GetComponent<engine::Button>()) button->AddListener([this, item] { SELECT(item); });
    if (Buy[k]) Buy[k]->AddListener([this, item] { SELECT(item); });
  }
  if (FinalBuy) FinalBuy->AddListener([this] {
    ReadCarName();  // the car as the store names it now
    BuySelected(CAR_NAME, PriceOf(INX));
  });
}

void PartShop::OnEnabled() { engine().prefs().SetInt(keys::kShowroomOpened, 1); }

void PartShop::OnDisabled() {
  // Order matters: at 1 the applier would leave the preview on the model, so the flag drops before
  // the call.
  engine().prefs().SetInt(keys::kShowroomOpened, 0);
  if (auto* applier = Applier()) applier->UPDATE_CALL();
}

void PartShop::OnFrame() {
  ResetSuspensionList();
  FindParts();
  if (!ReadCarName()) return;
  if (member_->item == ItemOnPart::Skin) {
    if (INX >= 1) ApplyToParts(INX);
    prefs->SaveInt(Key(keys::kSkinShownPrefix), prefs->LoadInt(Key(member_->keys.selection)));
  }
  SetStatusLabels();
  if (FinalBuy)
    if (auto* label = engine::FirstChildText(FinalBuy->gameObject()))
      label->text = Owned(INX) ? shop_texts::kEquip : shop_texts::kBuy;
  // Runs after SetStatusLabels, which has just written the owned text over the equipped item's
  // label.
  ShowEquipped();
}

void PartShop::SELECT(int item) {
  if (item >= 0 && static_cast<std::size_t>(item) < Icons.size() && Icons[static_cast<std::size_t>(item)]) {
    engine::GameObject& icon = *Icons[static_cast<std::size_t>(item)];
    if (member_->item == ItemOnPart::Suspension) {
      if (auto* text = engine::FirstChildText(icon); text && FinalText) FinalText->text = text->text;
    } else if (auto* image = icon.GetComponent<engine::Image>(); image && FinalImage) {
      FinalImage->sprite = image->sprite;
      FinalImage->color = image->color;
    }
  }
  // Set even when the item has no icon, because buying, pricing and the FinalBuy label all work
  // from INX.
  INX = item;
  // Only the first tagged part is scaled: item 1 sets its local scale to 2.7, another item returns
  // it to 1.
  if (member_->scalesLargeHood && !OBJ.empty() && OBJ.front())
    SetScale(*OBJ.front(), item == kLargeHood ? kLargeHoodScale : 1.0f);
  if (member_->item == ItemOnPart::Skin && item < 1) return;  // skin 0 is no skin
  ApplyToParts(item);
  if (member_->paintsPanels)
    for (Parts* panels : {&SPOILER, &ROOF, &HOOD})
      for (const auto& part : *panels)
        if (part) ApplyItem(*part, item);
}

// An owned item skips the payment and is only equipped. Otherwise ownership is written only after
// SpendCoins reports Paid, so a refused payment unlocks nothing. With a price of 500 and 499 coins
// it returns at the balance check and nothing is saved.
void PartShop::BuySelected(const std::string& scrambledCarName, int32_t price) {
  if (scrambledCarName.empty()) return;  // the car's name could not be read
  if (prefs->LoadInt(member_->keys.ownership + std::to_string(INX) + scrambledCarName) == 1) {
    EquipSelected(scrambledCarName);
    Sound();
    return;
  }
  auto balance = LoadCoins(*prefs);
  if (!balance || *balance < price) return;
  if (SpendCoins(*prefs, price) != SpendResult::Paid) return;
  prefs->SaveInt(member_->keys.ownership + std::to_string(INX) + scrambledCarName, 1);
  if (member_->item == ItemOnPart::Skin) prefs->SaveInt(keys::kSkinShownPrefix + scrambledCarName, INX);
  Sound();
  EquipSelected(scrambledCarName);
}

// Saves INX as the car's selection, then dresses the model. Skin 0 means no skin, so there the
// applier repaints the body instead of ApplyToParts.
void PartShop::EquipSelected(const std::string& scrambledCarName) {
  const std::string selection = member_->keys.selection + scrambledCarName;
  prefs->SaveInt(selection, INX);
  if (member_->item == ItemOnPart::Skin && INX == 0) {
    prefs->SaveInt(selection, 0);
    prefs->SaveInt(keys::kSkinShownPrefix + scrambledCarName, 0);
    // The body goes back to its colour: the shop lets the applier through for this call.
    engine().prefs().SetInt(keys::kShowroomOpened, 0);
    if (Updatee) Updatee->UPDATE_CALL();
    engine().prefs().SetInt(keys::kShowroomOpened, 1);
  } else {
    ApplyToParts(INX);
  }
  SetStatus(INX, shop_texts::kEquipped);
}

void PartShop::Sound() {
  // One audio source for every click: the first one the shop's object has.
  auto* source = gameObject().GetComponent<engine::AudioSource>();
  if (!source) source = &gameObject().AddComponent<engine::AudioSource>();
  source->SetClip(myclip);
  source->Play();
}

// Rebuilds CAR_NAME in the scrambled form the keys use. On failure it is left empty and the result
// is false, which makes OnCreated and OnFrame skip their key reads and writes.
bool PartShop::ReadCarName() {
  auto name = prefs->LoadString(keys::kCarName);
  auto car = name ? RosterCarKeyName(*name, engine().prefs(), CarKeyNames, strangeCarNameLogged_) : std::nullopt;
  CAR_NAME = car ? ScrambledPrefs::Scramble(*car) : std::string();  // empty: BuySelected sells nothing
  return car.has_value();
}

void PartShop::FindParts() {
  engine::Scene& s = scene();
  FindTagged(s, member_->tag, OBJ);
  if (!member_->paintsPanels) return;
  FindTagged(s, "SPORT_SPOILER", SPOILER);
  FindTagged(s, "SPORT_ROOF", ROOF);
  FindTagged(s, "SPORT_HOOD", HOOD);
}

// Rewrites the first four travel values whatever the list held; entries past them stay. Item 2
// therefore gives 0.45.
void PartShop::ResetSuspensionList() {
  if (member_->item != ItemOnPart::Suspension) return;
  if (Suspension.size() < 4) Suspension.resize(4);
  Suspension[0] = 0.25f;
  Suspension[1] = 0.35f;
  Suspension[2] = 0.45f;
  Suspension[3] = 0.55f;
}

std::string PartShop::Key(const char* prefix) const { return keys::PerCarKey(prefix, CAR_NAME); }
std::string PartShop::OwnershipKey(int item) const {
  return keys::PerCarItemKey(member_->keys.ownership, item, CAR_NAME);
}
bool PartShop::Owned(int item) const { return prefs->LoadInt(OwnershipKey(item)) == 1; }

int32_t PartShop::PriceOf(int item) const {
  if (member_->price != kPricedPerItem) return member_->price;
  const auto* price = StoredItem(Prices, item, member_->name + std::string(" price"));
  return price ? *price : 0;
}

std::string PartShop::PriceText(int item) const { return std::to_string(PriceOf(item)); }

// The result tells whether the shop has the item, not whether the part changed: a part with no
// MeshRenderer still gives true, so ApplyToParts goes on to the next one.
bool PartShop::ApplyItem(engine::GameObject& part, int item) {
  const std::string key = Key(member_->keys.selection);
  auto* renderer = part.GetComponent<engine::MeshRenderer>();
  switch (member_->item) {
    case ItemOnPart::Material:
    case ItemOnPart::Skin: {
      const auto* m = StoredItem(member_->item == ItemOnPart::Skin ? Skins : Colors, item, key);
      if (m && renderer) renderer->SetSharedMaterial(*m);
      return m != nullptr;
    }
    case ItemOnPart::Mesh: {
      const auto* m = StoredItem(mesh, item, key);
      if (m && renderer) renderer->mesh = *m;
      return m != nullptr;
    }
    case ItemOnPart::Suspension: {
      const auto* d = StoredItem(Suspension, item, key);
      if (d) SetSuspensionDistance(part, *d);
      return d != nullptr;
    }
    case ItemOnPart::LightTexture: {
      const auto* t = StoredItem(lights, item, key);
      if (t && renderer) renderer->material().mainTexture = *t;
      return t != nullptr;
    }
    case ItemOnPart::IconTexture: {
      const auto* icon = StoredItem(Icons, item, key);
      auto* image = icon && *icon ? (*icon)->GetComponent<engine::Image>() : nullptr;
      if (image && image->sprite && renderer) renderer->material().mainTexture = image->sprite->texture;
      return image != nullptr;
    }
  }
  return false;
}

void PartShop::ApplyToParts(int item) {
  for (const auto& part : OBJ)
    if (part && !ApplyItem(*part, item)) return;  // one log line, not one per part
}

void PartShop::SetStatus(int item, const std::string& text) {
  // The negative test comes before the cast, which would turn -1 into a huge index.
  if (item < 0 || static_cast<std::size_t>(item) >= Buy.size() || !Buy[static_cast<std::size_t>(item)]) return;
  if (auto* label = engine::FirstChildText(Buy[static_cast<std::size_t>(item)]->gameObject())) label->text = text;
}

void PartShop::SetStatusLabels() {
  // Counts by Icons while SetStatus checks against Buy, so an icon without a status button is
  // passed over.
  for (std::size_t i = 0; i < Icons.size(); ++i) {
    const int item = static_cast<int>(i);
    SetStatus(item, Owned(item) ? shop_texts::kOwned : PriceText(item));
  }
}

void PartShop::ShowEquipped() {
  const std::string key = Key(member_->keys.selection);
  const int equipped = prefs->LoadInt(key);
  // A saved selection outside the Buy list is not marked.
  if (IsStoredItem(equipped, Buy.size(), key)) SetStatus(equipped, shop_texts::kEquipped);
}

// Null when no object is tagged as the player or it has no UpdateAllSaves, so the result is tested
// before use.
UpdateAllSaves* PartShop::Applier() const {
  auto* player = scene().FindWithTag("_PLAYER");
  return player ? player->GetComponent<UpdateAllSaves>() : nullptr;
}

void PartShop::Describe(engine::Fields& fields) const {
  fields.Add("shop", member_->name);
  fields.Add("INX", INX);
  fields.Add("CAR_NAME", CAR_NAME);
}

}  // namespace game
