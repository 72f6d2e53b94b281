#pragma once
// Every entry of a save store, one a line, scrambled entries unscrambled:
//   scrambled REKT = 2000
//   int SELECTCARNM_ = 0
//   float MUSIC = 12.5
//   text LVL = CityLevel
#include <string>
#include <vector>

namespace engine {
class PrefStore;
}

namespace app {

std::vector<std::string> DescribePrefs(const engine::PrefStore& store);

}  // namespace app
