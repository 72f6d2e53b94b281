#pragma once
// What a component shows of itself to testers: named values that scripts check
// (`expect field`) and scene dumps list. A component adds its fields in Describe().
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/math.h"

namespace engine {

class Fields {
 public:
  using Value = std::variant<double, bool, std::string, Vec3>;
  struct Entry {
    std::string name;
    Value value;
  };

  void Add(std::string_view name, double value) { entries_.push_back({std::string(name), value}); }
  void Add(std::string_view name, float value) { Add(name, static_cast<double>(value)); }
  void Add(std::string_view name, int value) { Add(name, static_cast<double>(value)); }
  void Add(std::string_view name, bool value) { entries_.push_back({std::string(name), value}); }
  void Add(std::string_view name, std::string_view value) {
    entries_.push_back({std::string(name), std::string(value)});
  }
  void Add(std::string_view name, const char* value) { Add(name, std::string_view(value)); }
  void Add(std::string_view name, Vec3 value) { entries_.push_back({std::string(name), value}); }

  const std::vector<Entry>& entries() const { return entries_; }
  const Entry* Find(std::string_view name) const {
    for (const Entry& e : entries_)
      if (e.name == name) return &e;
    return nullptr;
  }

 private:
  std::vector<Entry> entries_;
};

}  // namespace engine
