#pragma once
// The sixteen part shops. They share one design (PartShop); this table is what each
// one differs in: its keys, its price, the tag of the parts it dresses and how an item
// goes onto a part.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/save/save_keys.h"

namespace game {

enum class ItemOnPart {
  Material,     // the part's material becomes the item's material (Colors)
  Skin,         // as Material, from Skins, under the skin rules
  Mesh,         // the part's mesh becomes the item's mesh (mesh)
  Suspension,   // the wheel's suspension distance becomes the item's (Suspension)
  LightTexture, // the main texture of the part's own material becomes the item's (lights)
  IconTexture,  // as LightTexture, with the texture of the item's icon (logos)
};

struct ShopMember {
  const char* name;  // the shop's name: its component and its panel object
  keys::PartKeys keys;
  int32_t price;     // coins per item; the suspension shop prices each item (Prices)
  const char* tag;   // the parts the shop dresses
  ItemOnPart item;
  bool paintsPanels = false;  // body colour: the spoiler, roof and hood take the colour too
  bool scalesLargeHood = false;
};

inline constexpr int32_t kPricedPerItem = -1;

const std::array<ShopMember, 16>& ShopMembers();
// Null when no shop has that name.
const ShopMember* FindShopMember(std::string_view name);

// Status texts, set exactly as stored (the display font's glyph encoding).
namespace shop_texts {
inline constexpr const char* kOwned = "JIhT\u00baH";                     // owned
inline constexpr const char* kEquipped = "\u00bdk{ \u00cfI\u00b5\u00f8H";  // equipped
inline constexpr const char* kEquip = "\u00cfI\u00b5\u00f8H";              // FinalBuy: equip
inline constexpr const char* kBuy = "\u00cfI\u00b5\u00f8H \u00bb k\u00c4oi";  // FinalBuy: buy
}  // namespace shop_texts

}  // namespace game
