#pragma once
// Refers to a Rigidbody and reads as missing once the body's object is destroyed.
#include "engine/ref.h"

namespace engine {

class Rigidbody;

class BodyHandle {
 public:
  BodyHandle() = default;
  explicit BodyHandle(Rigidbody* body);

  Rigidbody* get() const { return body_.get(); }
  Rigidbody* operator->() const { return body_.operator->(); }
  explicit operator bool() const { return get() != nullptr; }
  friend bool operator==(const BodyHandle& a, const BodyHandle& b) { return a.get() == b.get(); }

 private:
  Ref<Rigidbody> body_;
};

}  // namespace engine
