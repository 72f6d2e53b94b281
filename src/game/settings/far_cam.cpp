/*
 * Maps the stored view distance to a camera distance and sets up the toggle's cycle; with no Apply
 * of its own, a click changes just the entry and the label.
 */
#include "game/settings/far_cam.h"

#include "game/save/save_keys.h"

namespace game {

std::optional<float> FarDistanceFor(int32_t value) {
  switch (value) {
    case 1: return 200.0f;
    case 2: return 300.0f;
    case 3: return 400.0f;
    default: return std::nullopt;
  }
}

FarCam::FarCam()
    : SettingToggle(keys::kViewDistance, {{1, "(\xC3\x81jI\xC2\xBF\xC2\xB9z\xC3\x83Q) oT\xC2\xB6 200", 2},
                                          {2, "oT\xC2\xB6 300", 3},
                                          {3, "oT\xC2\xB6 400", 1}}) {}

}  // namespace game
