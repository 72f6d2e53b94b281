#pragma once
// The short tour the game plays offscreen when there is no display: the splash, the
// garage home page, the settings and tuning pages and a level, each photographed into
// a folder.
#include <string>

namespace app {

// The tour as a script; its screenshots go into `folder`.
std::string TourScript(const std::string& folder);

}  // namespace app
