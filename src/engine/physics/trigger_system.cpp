#include "engine/physics/trigger_system.h"

#include <algorithm>

#include "engine/physics/collider.h"
#include "engine/scene.h"

namespace engine {
namespace {

bool HasBody(const GameObject& object) {
  for (const GameObject* o = &object; o; o = o->parent())
    if (o->GetComponent<Rigidbody>()) return true;
  return false;
}

bool Overlap(const Collider& a, const Collider& b) {
  Vec3 amin, amax, bmin, bmax;
  a.WorldBounds(amin, amax);
  b.WorldBounds(bmin, bmax);
  return amin.x <= bmax.x && bmin.x <= amax.x && amin.y <= bmax.y && bmin.y <= amax.y &&
         amin.z <= bmax.z && bmin.z <= amax.z;
}

bool Alive(const Collider* c) { return c->gameObject().activeInHierarchy(); }

}  // namespace

void TriggerSystem::Notify(Collider& target, Collider& other, int kind) {
  GameObject& object = target.gameObject();
  for (std::size_t i = 0; i < object.components().size(); ++i) {
    if (object.destroyed() || !object.activeInHierarchy()) return;
    Component& c = *object.components()[i];
    if (!c.created()) continue;
    if (kind == 0) c.OnTriggerEnter(other);
    else if (kind == 1) c.OnTriggerStay(other);
    else c.OnTriggerExit(other);
  }
}

void TriggerSystem::Step(Scene& scene) {
  std::vector<Collider*> zones, bodies;
  for (Collider* c : scene.FindComponents<Collider>()) {
    if (c->isTrigger) zones.push_back(c);
    else if (HasBody(c->gameObject())) bodies.push_back(c);
  }
  std::vector<Pair> now;
  for (Collider* zone : zones)
    for (Collider* body : bodies)
      if (&zone->gameObject() != &body->gameObject() && Overlap(*zone, *body)) now.push_back({zone, body});

  auto contains = [](const std::vector<Pair>& set, const Pair& p) {
    return std::find(set.begin(), set.end(), p) != set.end();
  };
  auto previous = std::move(overlaps_);
  overlaps_ = now;
  for (const Pair& p : previous) {
    if (contains(now, p)) continue;
    if (Alive(p.zone)) Notify(*p.zone, *p.body, 2);
    if (Alive(p.body)) Notify(*p.body, *p.zone, 2);
  }
  for (const Pair& p : now) {
    int kind = contains(previous, p) ? 1 : 0;
    Notify(*p.zone, *p.body, kind);
    Notify(*p.body, *p.zone, kind);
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
    if (!zoneGone && Alive(p.zone)) Notify(*p.zone, *p.body, 2);
    if (!bodyGone && Alive(p.body)) Notify(*p.body, *p.zone, 2);
  }
  overlaps_ = std::move(kept);
}

}  // namespace engine
