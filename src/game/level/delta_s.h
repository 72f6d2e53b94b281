#pragma once
// The drift timer: a run counts while the player's car drifts with its tail out more
// than 0.4 degrees either way, holds while it drifts straighter, and ends (pays) the
// first frame it does not drift. The car is looked up by "_PLAYER" every frame.
#include "game/level/trick_timer.h"

namespace game {

class DeltaS : public TrickTimer {
 protected:
  Step Judge() override;
};

}  // namespace game
