#pragma once
// Car models assembled in code from parts on child objects. Each part carries one of the
// game's part tags, so tuning can find it (Scene::FindAllWithTag) and recolour it or swap
// its mesh. Every tagged part is shown: a part the car goes without wears an empty mesh.
//
//   <display name>            the root, at ground level under the car's centre, facing +Z
//     Body                    SPORT_BODY (the mirrors and stock roof and hood panels are part of it)
//     Glass                   the windows (untagged)
//     RoofMount / Roof        SPORT_ROOF     the swappable parts sit on mounts that place
//     HoodMount / Hood        SPORT_HOOD     and size them for the body, so the tuning
//     SpoilerMount / Spoiler  SPORT_SPOILER  shop's meshes (tuning_meshes.h) fit every car
//     ExhaustMount / Exhaust  SPORT_EGZOZ
//     FrontLights / BackLights  SPORT_FRONT_LIGHT / SPORT_BACK_LIGHT
//     SideLogo                SPORT_SIDE_LOGO (both flanks)
//     LeftCapotLogo / RightCapotLogo   SPORT_LEFT_CAPOT_LOGO / SPORT_RIGHT_CAPOT_LOGO (hood)
//     LeftGlassLogo / RightGlassLogo   SPORT_LEFT_GLASS_LOGO / SPORT_RIGHT_GLASS_LOGO (side windows)
//     Grille                  (untagged)
//     Cabin                   the inside for the first-person view (see cabin.h)
//     Wheel_FL, Wheel_FR, Wheel_RL, Wheel_RR (and Wheel_RL2/RR2 for a truck's second axle)
//                             SPORT_SUSPENSION
//       Tyre
//       Rim                   SPORT_RIM (one per wheel)
//       Spring                the coil spring
//
// A car made to stand or drive on wheel colliders hangs each wheel's collider on a
// sibling named after the wheel with "Collider" appended (Wheel_FLCollider), and moves
// the wheel models after them; the suspension shop finds them by that name.
// Meshes, materials and textures are shared between parts and between cars built with
// the same look; MeshRenderer::material() gives a part its own copy when tuning changes it.
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/scene.h"
#include "scenes/content/meshes.h"
#include "scenes/content/textures.h"

namespace content {

namespace part_tags {
inline constexpr const char* kBody = "SPORT_BODY";
inline constexpr const char* kRim = "SPORT_RIM";
inline constexpr const char* kSpoiler = "SPORT_SPOILER";
inline constexpr const char* kRoof = "SPORT_ROOF";
inline constexpr const char* kHood = "SPORT_HOOD";
inline constexpr const char* kExhaust = "SPORT_EGZOZ";
inline constexpr const char* kSuspension = "SPORT_SUSPENSION";
inline constexpr const char* kFrontLight = "SPORT_FRONT_LIGHT";
inline constexpr const char* kBackLight = "SPORT_BACK_LIGHT";
inline constexpr const char* kSideLogo = "SPORT_SIDE_LOGO";
inline constexpr const char* kLeftCapotLogo = "SPORT_LEFT_CAPOT_LOGO";
inline constexpr const char* kRightCapotLogo = "SPORT_RIGHT_CAPOT_LOGO";
inline constexpr const char* kLeftGlassLogo = "SPORT_LEFT_GLASS_LOGO";
inline constexpr const char* kRightGlassLogo = "SPORT_RIGHT_GLASS_LOGO";
}  // namespace part_tags

// Every part tag, in the order above.
const std::vector<std::string>& AllPartTags();

// Sports, Sedan and TruckCab are the roster's; the others are the town's traffic.
enum class BodyStyle { Sports, Sedan, TruckCab, Hatch, Van, Pickup };

struct CarLook {
  std::string displayName = "Kamion GT";  // the root object's name
  BodyStyle style = BodyStyle::Sports;
  engine::Color bodyColor = engine::Color::Rgb(0xF28C28);
  engine::Color accentColor = engine::Color::Rgb(0x14202E);  // spoiler, decals, springs
  engine::Color rimColor = engine::Color::Rgb(0xC9CED6);
  RimStyle rim = RimStyle::FiveSpoke;
  Logo logo = Logo::KamionBadge;
  bool spoiler = true;
  // Proportions on top of the style's own: 1 keeps them.
  float lengthScale = 1, widthScale = 1, heightScale = 1;
  // The vehicle kit's handling profile when driven; empty picks one by body style.
  std::string handling;
};

CarLook SportsCarLook();  // "Kamion GT": orange, low, rear wing
CarLook SedanLook();      // "Kamion Sedan": teal, four doors' worth of cabin, no wing
CarLook TruckCabLook();   // "Kamion Hauler": a long-nosed tractor unit on three axles
CarLook HatchLook();      // "Town Hatch": short, its glass down to a steep tail
CarLook VanLook();        // "Town Van": a tall box of a minibus, windows all round
CarLook PickupLook();     // "Town Pickup": a cab between a long hood and a flat bed, on big wheels
// The looks the town's traffic is made of, in stock colours.
std::vector<CarLook> TrafficLooks();

// Builds the car under `parent` (or as a root) and returns its root object.
engine::GameObject& BuildCarModel(engine::Scene& scene, const CarLook& look, engine::GameObject* parent = nullptr);
// Makes the look's meshes and textures into the engine's shared car assets ahead of
// BuildCarModel (by building the model once into a scene that is never shown), so that a
// load can spread them over its frames and the model's later build only assembles objects.
void PrepareCarModel(engine::Engine& engine, const CarLook& look);

// The car's size in metres (width, height, length) for framing and colliders.
engine::Vec3 CarDimensions(const CarLook& look);

}  // namespace content
