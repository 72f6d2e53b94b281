#pragma once
// One number that tells two runs apart: the pose of every body (objects that carry a
// Rigidbody) and every entry of the store, bit for bit. Two runs from the same seed, the
// same store and the same inputs give the same hash. Computed only when asked for.
#include <cstdint>
#include <string>

namespace engine {
class Engine;
class PrefStore;
}  // namespace engine

namespace app {

struct RunHash {
  uint64_t value = 0;
  std::size_t bodies = 0;
  std::size_t entries = 0;
  // "hash 0123456789abcdef bodies 3 entries 27"
  std::string Text() const;
};

RunHash HashRun(engine::Engine& engine);
uint64_t HashStore(const engine::PrefStore& store);

}  // namespace app
