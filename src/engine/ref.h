#pragma once
// A scene link to an object or a component. It reads as missing once its object has
// been destroyed, never as freed memory.
#include <cassert>
#include <memory>
#include <type_traits>

#include "engine/game_object.h"

namespace engine {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* target) : target_(target) {  // NOLINT: links are assigned from plain pointers
    if (target) token_ = Token(*target);
  }
  Ref(T& target) : Ref(&target) {}  // NOLINT

  T* get() const { return token_ && *token_ ? target_ : nullptr; }
  T* operator->() const {
    T* t = get();
    assert(t && "scene link is missing");
    return t;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return get() != nullptr; }

 private:
  static std::shared_ptr<bool> Token(T& target) {
    if constexpr (std::is_base_of_v<GameObject, T>) {
      return target.lifeToken();
    } else {
      return target.gameObject().lifeToken();
    }
  }
  T* target_ = nullptr;
  std::shared_ptr<bool> token_;
};

}  // namespace engine
