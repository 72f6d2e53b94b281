/*
 * Reads a car's saved choices and puts the matching meshes, materials, hood scale and suspension
 * distance on the tagged parts of the scene. Refresh fills the shared state (the car name, its
 * validity flag and the part lists) that Apply works from, so it has to run first; creation and
 * UPDATE_CALL both keep that order. Describe reads the store and the scene again instead of using
 * the cached state.
 */
#include "game/tuning/update_all_saves.h"

#include <array>

#include "engine/engine.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene.h"
#include "game/save/save_keys.h"
#include "game/save/scramble.h"
#include "game/tuning/suspension_distance.h"
#include "game/tuning/tuning_reads.h"

namespace game {
namespace {

constexpr float kLargeHoodScale = 2.7f;
// The tags of Body, Rim, Spoiler, Roof, Hood, Egzoz and SUSPENSION, in that order.
constexpr std::array<const char*, 7> kPartTags{"SPORT_BODY", "SPORT_RIM",  "SPORT_SPOILER",   "SPORT_ROOF",
                                               "SPORT_HOOD", "SPORT_EGZOZ", "SPORT_SUSPENSION"};
constexpr int kLargeHood = 1;

UpdateAllSaves::Parts Tagged(engine::Scene& scene, const char* tag) {
  UpdateAllSaves::Parts parts;
  for (engine::GameObject* o : scene.FindAllWithTag(tag)) parts.emplace_back(o);
  return parts;
}

// The first object below `car` (depth first) with the tag.
const engine::GameObject* FirstTagged(const engine::GameObject& car, const char* tag) {
  for (const engine::GameObject* child : car.children()) {
    if (child->tag() == tag) return child;
    if (const engine::GameObject* below = FirstTagged(*child, tag)) return below;
  }
  return nullptr;
}

const engine::MeshRenderer* FirstRendererTagged(const engine::GameObject& car, const char* tag) {
  const engine::GameObject* part = FirstTagged(car, tag);
  return part ? part->GetComponent<engine::MeshRenderer>() : nullptr;
}

engine::MeshRenderer* RendererOf(const engine::Ref<engine::GameObject>& part) {
  return part ? part->GetComponent<engine::MeshRenderer>() : nullptr;
}

}  // namespace

void UpdateAllSaves::OnCreated() {
  Refresh();
  Apply();
}

void UpdateAllSaves::Refresh() {
  auto name = Unscramble(engine().prefs().GetString(Scramble(keys::kCarName)));
  // An unreadable name, or one with neither a roster entry nor a selected car behind it, leaves
  // car empty; that clears nameReadable_ and makes Apply change nothing.
  auto car = name ? RosterCarKeyName(*name, engine().prefs(), CarKeyNames, strangeCarNameLogged_) : std::nullopt;
  nameReadable_ = car.has_value();
  nm = car ? *car : "";
  engine::Scene& s = scene();
  // Index i pairs a list with a tag, so this order must match kPartTags.
  Parts* lists[] = {&Body, &Rim, &Spoiler, &Roof, &Hood, &Egzoz, &SUSPENSION};
  for (std::size_t i = 0; i < kPartTags.size(); ++i) *lists[i] = Tagged(s, kPartTags[i]);
  // Only grows the list: entries past the fourth survive, while the first four are reset on every
  // refresh.
  if (Suspension.size() < 4) Suspension.resize(4);
  Suspension[0] = 0.25f;
  Suspension[1] = 0.35f;
  Suspension[2] = 0.45f;
  Suspension[3] = 0.55f;
}

void UpdateAllSaves::UPDATE_CALL() {
  // Leaves before Refresh, so nm and the part lists also keep their earlier contents.
  if (engine().prefs().GetInt(keys::kShowroomOpened) != 0) return;
  Refresh();
  Apply();
}

// Depends on nm from the last Refresh, and builds the same key as Apply's key lambda, so a warning
// names the entry that was read.
int UpdateAllSaves::Selected(const char* prefix) const {
  return engine().prefs().GetInt(keys::PerCarKey(prefix, Scramble(nm)));
}

void UpdateAllSaves::Apply() {
  if (!nameReadable_) return;
  const std::string car = Scramble(nm);
  auto key = [&car](const char* prefix) { return keys::PerCarKey(prefix, car); };
  // A null m, which StoredItem gives for a bad index, leaves the part as it is; a part without a
  // renderer is skipped.
  auto setMaterial = [](const engine::Ref<engine::GameObject>& part, const std::shared_ptr<engine::Material>* m) {
    if (auto* r = RendererOf(part); r && m) r->SetSharedMaterial(*m);
  };
  auto setMesh = [](const engine::Ref<engine::GameObject>& part, const std::shared_ptr<engine::Mesh>* m) {
    if (auto* r = RendererOf(part); r && m) r->mesh = *m;
  };
  // Evaluated at each use, so a bad colour index is logged again for every part that asks.
  auto color = [&] { return StoredItem(Colors, Selected(keys::kBodyColor.selection), key(keys::kBodyColor.selection)); };

  for (const auto& part : Body) {
    const bool skinOn = engine().prefs().GetInt(key(keys::kSkinShownPrefix)) != 0;
    // With the skin on, a bad skin index keeps the body's present material; it does not fall back
    // to the colour.
    setMaterial(part, skinOn ? StoredItem(Skins, Selected(keys::kSkin.selection), key(keys::kSkin.selection)) : color());
  }
  for (const auto& part : Rim)
    setMesh(part, StoredItem(Wheels_Mesh, Selected(keys::kRim.selection), key(keys::kRim.selection)));
  for (const auto& part : Spoiler) {
    setMesh(part, StoredItem(Spoiler_Mesh, Selected(keys::kSpoiler.selection), key(keys::kSpoiler.selection)));
    setMaterial(part, color());
  }
  for (const auto& part : Roof) {
    setMesh(part, StoredItem(Roof_Mesh, Selected(keys::kRoof.selection), key(keys::kRoof.selection)));
    setMaterial(part, color());
  }
  for (const auto& part : Hood) {
    const int hood = Selected(keys::kHood.selection);
    const auto* mesh = StoredItem(Hood_Mesh, hood, key(keys::kHood.selection));
    setMesh(part, mesh);
    // Comparing addresses picks out the first hood in the list, the one object whose scale is set
    // here. Other valid hoods set it back to 1; otherwise a change from index 1 to 0 would keep
    // the 2.7.
    if (mesh && part && &part == &Hood.front()) {
      const float scale = hood == kLargeHood ? kLargeHoodScale : 1.0f;
      part->SetLocalScale({scale, scale, scale});
    }
    setMaterial(part, color());
  }
  for (const auto& part : Egzoz)
    setMesh(part, StoredItem(Egzoz_Mesh, Selected(keys::kExhaust.selection), key(keys::kExhaust.selection)));
  for (const auto& part : Rim)
    setMaterial(part, StoredItem(Colors, Selected(keys::kWheelColor.selection), key(keys::kWheelColor.selection)));
  for (const auto& part : SUSPENSION) {
    const auto* distance =
        StoredItem(Suspension, Selected(keys::kSuspension.selection), key(keys::kSuspension.selection));
    if (part && distance) SetSuspensionDistance(*part, *distance);
  }
}

void UpdateAllSaves::Describe(engine::Fields& fields) const {
  // What a re-apply would work on now.
  auto name = Unscramble(engine().prefs().GetString(Scramble(keys::kCarName)));
  // The decoded name as stored, without the roster check, so it can differ from the nm member.
  fields.Add("nm", name ? *name : std::string());
  std::size_t parts = 0;
  for (const char* tag : kPartTags) parts += scene().FindAllWithTag(tag).size();
  fields.Add("parts", static_cast<int>(parts));
  // What the car it sits on wears now: the body's material, the roof's mesh and the
  // first wheel's suspension distance.
  const engine::GameObject& car = gameObject();
  // Indices 0, 3 and 6 of kPartTags are the body, roof and suspension tags, so reordering the
  // array changes what is reported here.
  const auto* body = FirstRendererTagged(car, kPartTags[0]);
  fields.Add("body", body && body->sharedMaterial() ? body->sharedMaterial()->name : std::string());
  const auto* roof = FirstRendererTagged(car, kPartTags[3]);
  fields.Add("roof", roof && roof->mesh ? roof->mesh->name : std::string());
  const engine::GameObject* wheel = FirstTagged(car, kPartTags[6]);
  fields.Add("suspension", wheel ? SuspensionDistanceOf(*wheel) : 0.0f);
}

}  // namespace game
