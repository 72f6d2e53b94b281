#pragma once
// What the tuning shop sells, shop by shop, in item order. The shops on the tuning page
// and the applier on every car model take their lists from here, so both hold the same
// items in the same order. Items that mean "none" are an empty mesh (tuning_meshes.h) or
// a transparent texture, never a hidden part.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "scenes/content/tuning_meshes.h"

namespace content {

using MaterialList = std::vector<std::shared_ptr<engine::Material>>;
using TextureList = std::vector<std::shared_ptr<engine::Texture>>;
using SpriteList = std::vector<std::shared_ptr<engine::Sprite>>;

struct TuningItems {
  MaterialList colors;  // 12 paints: the body colour and the rim colour shops
  MaterialList skins;   // 5; skin 0 is no skin
  TextureList frontLights, rearLights;  // 4 lens textures each
  std::vector<float> suspensionDistances;  // 4, metres of travel
  std::vector<int32_t> suspensionPrices;   // 4
  std::vector<std::string> suspensionNames;
  // Pictures for the shops' icons; the logo icons are also the logos' textures (6,
  // logo 0 is transparent: no logo).
  SpriteList skinIcons, rimIcons, spoilerIcons, roofIcons, hoodIcons, exhaustIcons, frontLightIcons,
      rearLightIcons, logoIcons;
};

// Built once and shared by every scene.
const TuningItems& Tuning();

// The shops' sound for a purchase or an equip: a short rising two-note chime.
std::shared_ptr<const engine::AudioClip> PurchaseChime();

}  // namespace content
