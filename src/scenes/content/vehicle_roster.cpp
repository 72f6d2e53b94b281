/*
 * Holds the garage's vehicle table and the logo sprites painted from it. Each row starts from a
 * stock look, which Truck or Car copies and overrides with a name, colours, rim, logo and
 * proportions. VehicleRoster builds the table on its first call and returns that same vector from
 * then on. RosterLogo walks the table to fill a store kept by the engine, so a sprite's position
 * equals its car's index.
 */
#include "scenes/content/vehicle_roster.h"

#include "engine/engine.h"

#include "scenes/content/textures.h"

namespace content {
namespace {

using engine::Color;

// Sets no width, so every truck keeps the width scale of the stock cab look.
CarLook Truck(const char* name, unsigned body, unsigned accent, RimStyle rim, Logo logo, float length, float height,
              bool spoiler) {
  CarLook look = TruckCabLook();
  look.displayName = name;
  look.bodyColor = Color::Rgb(body);
  look.accentColor = Color::Rgb(accent);
  look.rim = rim;
  look.logo = logo;
  look.lengthScale = length;
  look.heightScale = height;
  look.spoiler = spoiler;
  return look;
}

// `look` arrives by value, so the overrides touch only this copy. The spoiler setting stays as the
// base look has it.
CarLook Car(CarLook look, const char* name, unsigned body, unsigned accent, RimStyle rim, Logo logo, float length,
            float width, float height) {
  look.displayName = name;
  look.bodyColor = Color::Rgb(body);
  look.accentColor = Color::Rgb(accent);
  look.rim = rim;
  look.logo = logo;
  look.lengthScale = length;
  look.widthScale = width;
  look.heightScale = height;
  return look;
}

std::vector<RosterVehicle> BuildRoster() {
  const unsigned navy = 0x14202E, cream = 0xF4F1E8;
  // After the look come the save key, motor, speed, price and lights: Atlas Hauler has motor 7,
  // speed 4, price 0 and lights. Row order is the car index, so inserting a row renumbers the cars
  // after it. The first eight rows cost 0, in step with kAlwaysOwnedCars.
  return {
      {SportsCarLook(), "LJHEFJWFJWBF", 5.5f, 7.0f, 0, true},
      {Truck("Atlas Hauler", 0xD9483B, cream, RimStyle::SolidDisc, Logo::Bolt, 1.0f, 1.0f, true), "ATLSHAULRQXZ",
       7.0f, 4.0f, 0, true},
      {Truck("Zagros Tractor", 0x2E6FB7, cream, RimStyle::TenSpoke, Logo::KamionBadge, 1.05f, 1.04f, false),
       "ZAGRSTRCTRWM", 7.5f, 4.5f, 0, true},
      {Truck("Caspian Cab", 0x2BB3A3, navy, RimStyle::FiveSpoke, Logo::Star, 0.94f, 0.97f, true), "CASPNCABYKLE",
       6.0f, 5.0f, 0, true},
      {Truck("Alborz Heavy", 0x3C4A57, 0xF28C28, RimStyle::SolidDisc, Logo::Chevrons, 1.1f, 1.06f, false),
       "ALBRZHVYPQTN", 9.0f, 3.5f, 0, false},
      {Truck("Karun Rigid", 0xE7B82C, navy, RimStyle::Turbine, Logo::Flame, 0.98f, 1.0f, true), "KARUNRGDHSVO",
       6.5f, 5.5f, 0, true},
      {Truck("Dena Long Nose", 0x6B3FA0, cream, RimStyle::TenSpoke, Logo::Bolt, 1.14f, 1.02f, true), "DENALNGNSEUI",
       8.0f, 4.5f, 0, true},
      {Truck("Sahand Mover", 0xF4F1E8, 0xD9483B, RimStyle::FiveSpoke, Logo::KamionBadge, 1.02f, 0.95f, false),
       "SAHNDMVRJCAF", 8.5f, 5.0f, 0, false},
      {Car(SedanLook(), "Kamion Sedan", 0x2BB3A3, cream, RimStyle::TenSpoke, Logo::Star, 1, 1, 1), "KMNSEDANRTGB",
       5.0f, 6.0f, 6000, true},
      {Car(SportsCarLook(), "Shiraz Coupe", 0x9E1B32, cream, RimStyle::Turbine, Logo::Flame, 0.97f, 1.0f, 0.96f),
       "SHRZCOUPEMLD", 6.5f, 7.5f, 12000, true},
      {Car(SedanLook(), "Yazd Tourer", 0x1F4E79, 0xF28C28, RimStyle::FiveSpoke, Logo::Chevrons, 1.04f, 1.02f, 1.03f),
       "YAZDTOURERVK", 7.0f, 7.0f, 24000, true},
      {Car(SportsCarLook(), "Damavand GT", 0x111820, 0xF28C28, RimStyle::SolidDisc, Logo::Bolt, 1.03f, 1.04f, 0.93f),
       "DMVNDGTXOPRS", 9.0f, 9.5f, 40000, true},
  };
}

}  // namespace

const std::vector<RosterVehicle>& VehicleRoster() {
  static const std::vector<RosterVehicle> roster = BuildRoster();
  return roster;
}

namespace {

struct RosterLogos {
  std::vector<std::shared_ptr<engine::Sprite>> sprites;
};

}  // namespace

std::shared_ptr<engine::Sprite> RosterLogo(engine::Engine& engine, int index) {
  std::vector<std::shared_ptr<engine::Sprite>>& logos = engine.shared<RosterLogos>().sprites;
  const auto& roster = VehicleRoster();
  // An empty list means not painted yet. The first call paints all twelve logos, whatever index it
  // asks for.
  if (logos.empty()) {
    for (const auto& car : roster) {
      auto sprite = std::make_shared<engine::Sprite>();
      sprite->name = car.look.displayName + " logo";
      sprite->texture = LogoTexture(car.look.logo, car.look.bodyColor, car.look.accentColor, 128);
      logos.push_back(std::move(sprite));
    }
  }
  // Valid indices are 0 to 11. The test has to come before the cast below, which would turn -1
  // into a huge position.
  if (index < 0 || index >= static_cast<int>(logos.size())) return nullptr;
  return logos[static_cast<std::size_t>(index)];
}

}  // namespace content
