#pragma once
// The coin label: the balance in groups of three digits ("1,234,567"), "0" for an
// empty or negative balance. Re-read for every picture; a balance that does not parse
// leaves the label as it was.
#include <cstdint>
#include <string>

#include "engine/ref.h"
#include "engine/ui/text.h"
#include "game/save/scrambled_prefs.h"

namespace game {

// Digits grouped by three with commas; the empty text for 0, as the label's pattern
// "#,#,#" has it.
std::string GroupThousands(int32_t value);

// The coin label "_REKT_" (C++ keeps a leading underscore before a capital for itself).
class REKT_ : public engine::Component {
 public:
  engine::Ref<ScrambledPrefs> prefs;
  engine::Ref<engine::Text> TXT;

 protected:
  void OnCreated() override;
  void OnBeforeDraw() override;
};

}  // namespace game
