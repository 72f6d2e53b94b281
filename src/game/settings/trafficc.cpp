/*
 * Sets up a cycle of four traffic values, 1 to 4 and back to 1; it has no Apply, so it just stores
 * and labels the choice.
 */
#include "game/settings/trafficc.h"

#include "game/save/save_keys.h"

namespace game {

Trafficc::Trafficc()
    : SettingToggle(keys::kTraffic, {{1, "(\xC3\x81jI\xC2\xBF\xC2\xB9z\xC3\x83Q) x\xC2\xBC\xC2\xB6Ii", 2},
                                     {2, "\xC3\x8F\xC2\xBBH \xC2\xB8\xC3\x84\xC2\xAF", 3},
                                     {3, "\xC2\xB3\xC2\xBBj \xC2\xB8\xC3\x84\xC2\xAF", 4},
                                     {4, "\xC2\xB8\xC3\x84\xC2\xAF \xC2\xBBj o\xC3\x80", 1}}) {}

}  // namespace game
