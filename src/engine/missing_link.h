#pragma once
// What a missing scene link throws (see ref.h), and how its type is named in the log.
#include <string>
#include <typeinfo>

namespace engine {

struct MissingLink {
  const std::type_info* target;  // a pointer to the linked type (T*, which may be incomplete)
};

// A type's name as written in C++ ("engine::Button"), for log lines.
std::string TypeName(const std::type_info& type);

}  // namespace engine
