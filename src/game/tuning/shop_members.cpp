/*
 * Holds the table that turns the one PartShop class into sixteen different shops, and finds a row
 * by its shop name. A row's item kind picks the branch that PartShop::ApplyItem takes, and its
 * keys keep the shop's saved entries apart from the others'.
 */
#include "game/tuning/shop_members.h"

namespace game {

const std::array<ShopMember, 16>& ShopMembers() {
  using I = ItemOnPart;
  // Static because PartShop keeps a pointer to its row, which must outlive the shop. Flags left
  // out of a row are false, so only the body colour shop paints the panels and only the hood shop
  // scales.
  static const std::array<ShopMember, 16> members = {{
      {"BodyColorPurchase", keys::kBodyColor, 300, "SPORT_BODY", I::Material, true},
      {"SkinPurchase", keys::kSkin, 2000, "SPORT_BODY", I::Skin},
      {"WheelPurchase", keys::kRim, 1500, "SPORT_RIM", I::Mesh},
      {"WheelColorPurchase", keys::kWheelColor, 150, "SPORT_RIM", I::Material},
      {"KafKhabPurchase", keys::kSuspension, kPricedPerItem, "SPORT_SUSPENSION", I::Suspension},
      {"SpoilerPurchase", keys::kSpoiler, 1500, "SPORT_SPOILER", I::Mesh},
      {"RoofPurchase", keys::kRoof, 700, "SPORT_ROOF", I::Mesh},
      {"HoodPurchase", keys::kHood, 800, "SPORT_HOOD", I::Mesh, false, true},
      {"EgzozPurchase", keys::kExhaust, 450, "SPORT_EGZOZ", I::Mesh},
      {"FrontLightPurchase", keys::kFrontLight, 1200, "SPORT_FRONT_LIGHT", I::LightTexture},
      {"RearLightPurchase", keys::kRearLight, 1500, "SPORT_BACK_LIGHT", I::LightTexture},
      {"SideLogoPurchase", keys::kSideLogo, 300, "SPORT_SIDE_LOGO", I::IconTexture},
      {"CapotLogoLPurchase", keys::kCapotLogoLeft, 300, "SPORT_LEFT_CAPOT_LOGO", I::IconTexture},
      {"CapotLogoRPurchase", keys::kCapotLogoRight, 300, "SPORT_RIGHT_CAPOT_LOGO", I::IconTexture},
      {"GlassLogoLPurchase", keys::kGlassLogoLeft, 300, "SPORT_LEFT_GLASS_LOGO", I::IconTexture},
      {"GlassLogoRPurchase", keys::kGlassLogoRight, 300, "SPORT_RIGHT_GLASS_LOGO", I::IconTexture},
  }};
  return members;
}

const ShopMember* FindShopMember(std::string_view name) {
  // The string_view makes this a comparison of text, not of pointers; case counts.
  for (const ShopMember& m : ShopMembers())
    if (name == m.name) return &m;
  return nullptr;
}

}  // namespace game
