#pragma once
// A scene link to an object or a component. It reads as missing once its object has
// been destroyed, never as freed memory. Reaching through a missing link (-> or *)
// ends the handler that did it: the engine catches the MissingLink around every hook,
// timed sequence and button listener, logs it once for that component and goes on with
// the frame. get() and the bool test read a missing link as null, for code that expects
// it to be missing.
#include <memory>
#include <type_traits>

#include "engine/game_object.h"
#include "engine/missing_link.h"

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
    if (!t) throw MissingLink{&typeid(T*)};  // T may be incomplete here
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
