/*
 * Turns two successive overlap lists into enter, stay and exit calls on the components of both
 * objects in a pair. Step compares the world's list with overlaps_ and sends exits first;
 * ReleaseDestroyed ends the pairs that have lost a side since then.
 */
#include "engine/physics/trigger_system.h"

#include <unordered_set>

#include "engine/physics/collider.h"
#include "engine/scene.h"

namespace engine {
namespace {

bool Alive(const Collider* c) { return c->gameObject().activeInHierarchy(); }

struct PairHash {
  std::size_t operator()(const PhysicsWorld::TriggerPair& p) const {
    return std::hash<const void*>()(p.zone) * 31 + std::hash<const void*>()(p.body);
  }
};
using PairSet = std::unordered_set<PhysicsWorld::TriggerPair, PairHash>;

}  // namespace

void TriggerSystem::Notify(Collider& target, Collider& other, Contact contact) {
  GameObject& object = target.gameObject();
  // A handler may add components, or hide or destroy the object, so the count and the object's
  // state are read afresh each round.
  for (std::size_t i = 0; i < object.components().size(); ++i) {
    if (object.destroyed() || !object.activeInHierarchy()) return;
    Component& c = *object.components()[i];
    if (!c.created()) continue;
    c.RunHandler([&] {
      switch (contact) {
        case Contact::Enter: c.OnTriggerEnter(other); break;
        case Contact::Stay: c.OnTriggerStay(other); break;
        case Contact::Exit: c.OnTriggerExit(other); break;
      }
    });
  }
}

void TriggerSystem::Step(Scene& scene) {
  std::vector<Pair> now;
  if (PhysicsWorld* world = scene.physicsIfMade()) now = world->triggerPairs();
  // An empty new list must still go on while overlaps_ holds pairs, since those have to exit.
  if (now.empty() && overlaps_.empty()) return;
  PairSet before(overlaps_.begin(), overlaps_.end());
  PairSet after(now.begin(), now.end());
  auto previous = std::move(overlaps_);
  overlaps_ = now;
  // With pairs A and B before and B and C now, A exits here, then B stays and C enters in the loop
  // below.
  for (const Pair& p : previous) {
    if (after.count(p)) continue;
    if (Alive(p.zone)) Notify(*p.zone, *p.body, Contact::Exit);
    if (Alive(p.body)) Notify(*p.body, *p.zone, Contact::Exit);
  }
  for (const Pair& p : now) {
    const Contact contact = before.count(p) ? Contact::Stay : Contact::Enter;
    Notify(*p.zone, *p.body, contact);
    Notify(*p.body, *p.zone, contact);
  }
}

void TriggerSystem::ReleaseDestroyed() {
  std::vector<Pair> kept;
  for (const Pair& p : overlaps_) {
    bool zoneGone = p.zone->gameObject().destroyed();
    bool bodyGone = p.body->gameObject().destroyed();
    if (!zoneGone && !bodyGone) {
      kept.push_back(p);
      continue;
    }
    // The destroyed collider is still handed to the survivor's handler, so this has to run before
    // its memory is freed.
    if (!zoneGone && Alive(p.zone)) Notify(*p.zone, *p.body, Contact::Exit);
    if (!bodyGone && Alive(p.body)) Notify(*p.body, *p.zone, Contact::Exit);
  }
  overlaps_ = std::move(kept);
}

}  // namespace engine
