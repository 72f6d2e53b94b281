#pragma once
// Every entry of a save store, one a line, scrambled entries unscrambled, control
// characters escaped (\x1B):
//   scrambled REKT = 2000
//   int SELECTCARNM_ = 0
//   float MUSIC = 12.5
//   text LVL = CityLevel
#include <string>
#include <vector>

#include "engine/pref_store.h"

namespace app {

std::vector<std::string> DescribePrefs(const std::vector<engine::PrefEntry>& entries);

}  // namespace app
