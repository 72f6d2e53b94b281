#pragma once
// The one gateway to the preference store for progress data. Text entries are stored
// under a scrambled key with a scrambled value; whole numbers and floats are stored
// plain under plain keys. Holds no state: any instance serves.
//
// When the component is created it checks the store (a damaged store is set aside and
// the game quits) and runs the first-run step. The store keeps the scrambled form of
// each key and the unscrambled form of each value it has read, so reads stay cheap.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/component.h"
#include "game/save/scramble.h"

namespace engine {
class PrefStore;
}

namespace game {

class ScrambledPrefs : public engine::Component {
 public:
  void SaveString(const std::string& key, const std::string& value);
  // The empty text for a missing entry; null (and a log line) when the stored value is
  // not Base64 or longer than any saved value, which ends the handler that asked.
  std::optional<std::string> LoadString(const std::string& key) const;
  void SaveInt(const std::string& key, int32_t value);
  int32_t LoadInt(const std::string& key) const;
  void SaveFloat(const std::string& key, float value);
  float LoadFloat(const std::string& key) const;

  static std::string Scramble(const std::string& text) { return game::Scramble(text); }
  static std::optional<std::string> Unscramble(const std::string& text) { return game::Unscramble(text); }

 protected:
  void OnCreated() override;

 private:
  engine::PrefStore& store() const;
};

}  // namespace game
