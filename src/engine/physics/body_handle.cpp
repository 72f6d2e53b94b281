/*
 * Wraps the pointer in a Ref where Rigidbody's full definition is included.
 */
#include "engine/physics/body_handle.h"

#include "engine/physics/rigidbody.h"

namespace engine {

BodyHandle::BodyHandle(Rigidbody* body) : body_(body) {}

}  // namespace engine
