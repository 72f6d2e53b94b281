#pragma once
// Every key the game keeps in the preference store, letter for letter. Text entries
// marked "scrambled" go through ScrambledPrefs; "plain" entries are read and written on
// the store directly. Per-car keys are built with the helpers at the end.
#include <string>

namespace game::keys {

// --- scrambled text entries ---------------------------------------------------
inline constexpr const char* kFirstRunMarker = "FIRST_11212";  // "A" once first run is done
inline constexpr const char* kCoins = "REKT";                  // coin balance, decimal text
inline constexpr const char* kCarName = "CarName";             // key name of the selected car
inline constexpr const char* kFuel = "Fuel";                   // fuel left, decimal text
inline constexpr const char* kGiftFri = "FRI";                 // one-time gift: "A" / "B"
inline constexpr const char* kGiftDrt = "DRT";                 // written with "FRI"
inline constexpr const char* kCargoUnlocks[] = {"Tanker2", "Tanker3", "Tanker4",
                                               "Tanker5", "Tanker6", "Tanker7"};  // "A" / "B"

// --- int entries --------------------------------------------------------------
inline constexpr const char* kSelectedCar = "SELECTCARNM_";
inline constexpr const char* kCarOwnedPrefix = "CARNM_";  // + plain car key name
inline constexpr const char* kFirstCarGranted = "FIRST_CAR";
inline constexpr const char* kShowroomOpened = "InShop";
inline constexpr const char* kAdvertPaid = "AD";
inline constexpr const char* kCarryingCargo = "Hamel";
inline constexpr const char* kTanker = "Tanker";
inline constexpr const char* kDestination = "RandBar";
inline constexpr const char* kUnusedRandom = "NoeBar";
inline constexpr const char* kInCarView = "InCar";
inline constexpr const char* kGraphics = "GRAPHIC";
inline constexpr const char* kResolution = "Resulation";
inline constexpr const char* kViewDistance = "FAR";
inline constexpr const char* kTraffic = "Traffic";
inline constexpr const char* kControlType = "ControlType";
inline constexpr const char* kHelpDismissed = "Help";
inline constexpr const char* kRateUsCount = "RateUS";

// --- float entry --------------------------------------------------------------
inline constexpr const char* kMusicPosition = "MUSIC";  // seconds into the title music

// --- plain text entries ---------------------------------------------------------
inline constexpr const char* kLevel = "LVL";  // level scene to load
inline constexpr const char* kMode = "RACE";  // "InCity", "InDrift" or "InErtefa"
inline constexpr const char* kModeCity = "InCity";
inline constexpr const char* kModeDrift = "InDrift";
inline constexpr const char* kModeRamp = "InErtefa";

// --- first-run values -----------------------------------------------------------
inline constexpr const char* kFirstCarKeyName = "LJHEFJWFJWBF";  // the car at index 0
inline constexpr const char* kStartingCoins = "2000";
inline constexpr const char* kStartingFuel = "100";

// --- per-car part entries (all int) -----------------------------------------------
// Each category: first-open flag (no separator before the scrambled car name),
// selection and ownership prefixes. Ownership puts the item index between prefix and
// scrambled car name.
struct PartKeys {
  const char* firstOpen;
  const char* selection;
  const char* ownership;
};
inline constexpr PartKeys kBodyColor{"FIRST_BODY_COLOR", "SELECTCOLOR_", "COLOR_"};
inline constexpr PartKeys kSkin{"FIRST_SKIN", "SELECTSKIN_", "SKIN_"};
inline constexpr PartKeys kRim{"FIRST_RIM", "SELECTRIM_", "RIMM_"};
inline constexpr PartKeys kWheelColor{"FIRST_WHEELCOLOR", "SELECTEWHEELCOLOR_", "WHEELCOLOR_"};
inline constexpr PartKeys kSuspension{"FIRST_SUSPENSION", "SELECTSUSPENSION_", "SUSPENSION_"};
inline constexpr PartKeys kSpoiler{"FIRST_SPOILER", "SELECTSPOILER_", "SPOILER_"};
inline constexpr PartKeys kRoof{"FIRST_ROOF", "SELECTROOF_", "ROOF_"};
inline constexpr PartKeys kHood{"FIRST_HOOD", "SELECTHOOD_", "HOOD_"};
inline constexpr PartKeys kExhaust{"FIRST_EGZOZ", "SELECTEGZOZ_", "EGZOZ_"};
inline constexpr PartKeys kFrontLight{"FIRST_FRONTLIGHT", "SELECTFRONTLIGHT_", "FRONTLIGHT_"};
inline constexpr PartKeys kRearLight{"FIRST_REARLIGHT", "SELECTREARLIGHT_", "REARLIGHT_"};
inline constexpr PartKeys kSideLogo{"FIRST_SIDELOGO", "SELECTSIDELOGO_", "SIDELOGO_"};
inline constexpr PartKeys kCapotLogoLeft{"FIRST_CAPOTL", "SELECTCAPOTL_", "CAPOTL_"};
inline constexpr PartKeys kCapotLogoRight{"FIRST_CAPOTR", "SELECTCAPOTR_", "CAPOTR_"};
inline constexpr PartKeys kGlassLogoLeft{"FIRST_GLASSL", "SELECTGLASSL_", "GLASSL_"};
inline constexpr PartKeys kGlassLogoRight{"FIRST_GLASSR", "SELECTGLASSR_", "GLASSR_"};
inline constexpr const char* kSkinShownPrefix = "SkinOn";  // + scrambled car name

// "CARNM_" + the plain key name.
inline std::string CarOwnedKey(const std::string& carKeyName) { return kCarOwnedPrefix + carKeyName; }
// Prefix + scrambled car name, e.g. "SELECTROOF_" + S.
inline std::string PerCarKey(const char* prefix, const std::string& scrambledCarName) {
  return prefix + scrambledCarName;
}
// Prefix + item index + scrambled car name, e.g. "ROOF_" + "3" + S.
inline std::string PerCarItemKey(const char* prefix, int item, const std::string& scrambledCarName) {
  return prefix + std::to_string(item) + scrambledCarName;
}

}  // namespace game::keys
