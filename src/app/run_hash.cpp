/*
 * Feeds the running scene's bodies and then the store's entries through one running hash, counting
 * both on the way. The order of the calls is part of the result, so the same data visited in
 * another order gives another number. HashStore covers the entries alone and does not match the
 * value of HashRun once a scene is running.
 */
#include "app/run_hash.h"

#include <cstdio>
#include <cstring>
#include <string_view>

#include "engine/engine.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene.h"

namespace app {
namespace {

// FNV-1a, 64 bits: the same everywhere, unlike std::hash.
class Hasher {
 public:
  void Bytes(const void* data, std::size_t size) {
    auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) value_ = (value_ ^ p[i]) * 0x100000001b3ull;
  }
  void Text(std::string_view text) {
    // The length goes first so that neighbouring texts cannot run together: "ab", "c" and "a",
    // "bc" hash differently. The fixed 64-bit width keeps the size of size_t out of the result.
    Number(static_cast<uint64_t>(text.size()));
    Bytes(text.data(), text.size());
  }
  template <class T>
  void Number(T v) {
    // Hashes the bytes in memory, so 0.0f and -0.0f differ. A type with padding must not be
    // passed, since its unused bytes would enter the hash.
    Bytes(&v, sizeof v);
  }
  void Floats(std::initializer_list<float> values) {
    for (float f : values) Number(f);
  }
  uint64_t value() const { return value_; }

 private:
  uint64_t value_ = 0xcbf29ce484222325ull;
};

void HashEntries(const engine::PrefStore& store, Hasher& h, std::size_t& count) {
  for (const auto& entry : store.Entries()) {
    h.Text(entry.key);
    // The kind keeps an int 0 and a float 0, which have the same four bytes, apart.
    h.Number(static_cast<uint8_t>(entry.kind()));
    std::visit(
        [&](const auto& v) {
          if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>) h.Text(v);
          else h.Number(v);
        },
        entry.value);
    ++count;
  }
}

}  // namespace

std::string RunHash::Text() const {
  char buf[96];
  std::snprintf(buf, sizeof buf, "hash %016llx bodies %zu entries %zu", static_cast<unsigned long long>(value),
                bodies, entries);
  return buf;
}

RunHash HashRun(engine::Engine& engine) {
  RunHash out;
  Hasher h;
  if (engine::Scene* scene = engine.scene()) {
    h.Text(scene->name());
    for (engine::Rigidbody* body : scene->FindComponents<engine::Rigidbody>(true)) {
      const engine::GameObject& o = body->gameObject();
      engine::Vec3 p = o.position();
      engine::Quat q = o.rotation();
      h.Text(o.Path());
      h.Floats({p.x, p.y, p.z, q.x, q.y, q.z, q.w});
      ++out.bodies;
    }
  }
  HashEntries(engine.prefs(), h, out.entries);
  out.value = h.value();
  return out;
}

uint64_t HashStore(const engine::PrefStore& store) {
  Hasher h;
  std::size_t count = 0;
  HashEntries(store, h, count);
  return h.value();
}

}  // namespace app
