#pragma once
// The game's dashboard: the kit's dashboard, whose set-up also ends any cargo job left
// from an earlier level ("Hamel" = 0).
#include "kits/vehicle/dashboard.h"

namespace game {

class GameDashboard : public vehicle::Dashboard {
 protected:
  void OnDashboardSetUp() override;
};

}  // namespace game
