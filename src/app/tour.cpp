#include "app/tour.h"

namespace app {

std::string TourScript(const std::string& folder) {
  auto shot = [&](const char* name) { return "screenshot \"" + folder + "/" + name + "\"\n"; };
  return "wait 1\n" + shot("01-splash.png") +
         "wait 1.05\n" + shot("02-splash-loading.png") +
         "wait 1\nexpect scene NewGarageScene\n"
         "tap OK\nwait 0.5\n" + shot("03-garage-home.png") +
         "tap SettingBTN\nwait 0.5\n" + shot("04-settings.png") +
         "tap CloseSetting\ntap TuningBTN\nwait 0.5\n" + shot("05-tuning.png") +
         "tap TuningBackToHome\ntap AboutBTN\nwait 0.5\n" + shot("06-about.png") +
         "tap AboutBack\ntap StartBTN\nwait 0.5\n" + shot("07-start.png") +
         "tap FreeDriveBTN\nwait 0.5\n" + shot("08-loading.png") +
         "wait 2.5\nexpect scene CityLevel\n" + shot("09-level.png") +
         // A short drive up the test ground's west straight, then each of the six views.
         "key up down\nwait 1.5\nkey up up\n" + shot("10-view-chase.png") +
         "tap CameraBTN\nframes 4\n" + shot("11-view-cabin.png") +
         "tap CameraBTN\nframes 4\n" + shot("12-view-wheel.png") +
         "tap CameraBTN\nframes 4\n" + shot("13-view-fixed.png") +
         "tap CameraBTN\nframes 4\n" + shot("14-view-cinematic.png") +
         "tap CameraBTN\nframes 4\n" + shot("15-view-top.png") + "quit\n";
}

}  // namespace app
