#pragma once
// Objects that live as long as the engine, one of each type, made on first use: the
// one object that crosses scenes (the vehicle kit's settings), a kit's own state for
// the run (the advert network's connection) and the assets that scenes share (built
// once, released with the engine). Everything else belongs to its scene.
#include <memory>
#include <typeindex>
#include <unordered_map>

namespace engine {

class SharedObjects {
 public:
  template <class T>
  T& Get() {
    std::shared_ptr<void>& slot = objects_[std::type_index(typeid(T))];
    if (!slot) slot = std::make_shared<T>();
    return *static_cast<T*>(slot.get());
  }

 private:
  std::unordered_map<std::type_index, std::shared_ptr<void>> objects_;
};

}  // namespace engine
