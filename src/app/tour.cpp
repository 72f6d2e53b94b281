#include "app/tour.h"

namespace app {

std::string TourScript(const std::string& folder) {
  const std::string page = "MenuCanvas/TUNING_UI/";
  auto shot = [&](const char* name) { return "screenshot \"" + folder + "/" + name + "\"\n"; };
  auto carAt = [&](const char* where, const char* name) { return "place #_PLAYER " + std::string(where) + "\nwait 1\n" + shot(name); };
  return "wait 1\n" + shot("01-splash.png") +
         "wait 1.05\n" + shot("02-splash-loading.png") +
         "wait 1\nexpect scene NewGarageScene\n"
         "tap OK\nwait 0.5\n" + shot("03-garage-home.png") +
         "tap Next\nwait 0.5\n" + shot("03b-showroom-truck.png") +
         "tap Next\ntap Next\ntap Next\ntap Next\ntap Next\ntap Next\ntap Next\ntap Next\nwait 0.5\n" +
         shot("03c-showroom-for-sale.png") +
         "tap SettingBTN\nwait 0.5\n" + shot("04-settings.png") +
         // Traffic on both roads (the settings page starts with none).
         "tap TrafficBTN\ntap TrafficBTN\ntap TrafficBTN\nexpect pref int Traffic 4\n"
         "tap CloseSetting\ntap TuningBTN\nwait 0.5\n" + shot("05-tuning.png") +
         "set pref scrambled REKT 5000\n"
         "tap " + page + "CategoryPanel/Roof\nwait 0.3\ntap " + page + "RoofEvent/RoofPurchase/Icons2\n"
         "tap " + page + "RoofEvent/RoofPurchase/FinalBuy\nwait 0.3\n" + shot("05a-tuning-roof-bought.png") +
         "tap " + page + "CategoryPanel/BodyColor\nwait 0.3\ntap " + page + "BodyColorEvent/BodyColorPurchase/Icons6\n"
         "wait 0.3\n" + shot("05b-tuning-body-colour.png") +
         "tap " + page + "CategoryPanel/Hood\nwait 0.3\ntap " + page + "HoodEvent/HoodPurchase/Icons1\n"
         "wait 0.3\n" + shot("05c-tuning-hood.png") +
         "tap TuningBackToHome\ntap AboutBTN\nwait 0.5\n" + shot("06-about.png") +
         "tap AboutBack\ntap StartBTN\nwait 0.5\n" + shot("07-start.png") +
         "tap FreeDriveBTN\nwait 0.5\n" + shot("08-loading.png") +
         "wait 2.5\nexpect scene CityLevel\n" + shot("09-level.png") +
         // The same street at the fastest, the middle and the best quality level.
         "set quality 0\nframes 2\n" + shot("09a-city-quality-0.png") + "set quality 2\nframes 2\n" +
         shot("09b-city-quality-2.png") + "set quality 5\nframes 2\n" + shot("09c-city-quality-5.png") +
         // A short drive up the avenue from the city spawn, then each of the six views.
         "key up down\nwait 1.5\nkey up up\n" + shot("10-view-chase.png") +
         "tap CameraBTN\nframes 4\n" + shot("11-view-cabin.png") +
         "tap CameraBTN\nframes 4\n" + shot("12-view-wheel.png") +
         "tap CameraBTN\nframes 4\n" + shot("13-view-fixed.png") +
         "tap CameraBTN\nframes 4\n" + shot("14-view-cinematic.png") +
         "tap CameraBTN\nframes 4\n" + shot("15-view-top.png") +
         // Back behind the car, which a tester's hand takes round the city; the camera follows.
         "tap CameraBTN\n" + carAt("at InDriftSpawn", "16-city-drift-lot.png") + carAt("-247 0 108 55", "17-city-yard.png") +
         // In the inner lane of the first traffic road's east side, short of a junction, as a
         // town car overtakes in the kerb lane (it draws level about 12.5 s after the car is
         // put there and is still clear on the street ahead at 14 s).
         "place #_PLAYER 81.75 0 -52 0\nwait 13\n" + shot("19-street-traffic-junction.png") + "wait 0.5\n" +
         // Half a second on, the town car a little ahead: a phone's on-screen controls, one kind
         // after another.
         "controls buttons\nframes 2\n" + shot("20a-touch-buttons.png") +
         "controls wheel\nframes 2\n" + shot("20b-touch-steering-wheel.png") +
         "controls tilt\nframes 2\n" + shot("20c-touch-tilt.png") +
         "controls joystick\nframes 2\n" + shot("20d-touch-joystick.png") + "controls keyboard\n" +
         // The radio's controls, opened from its compact button.
         "tap RadioBTN\nframes 2\n" + shot("20e-radio-open.png") + "tap RadioBTN\n" +
         // Drift mode: a handbrake slide across the drift lot. Back to the garage from the pause panel.
         "tap PauseBTN\nframes 2\ntap PauseGarageBTN\nwait 3\nexpect scene NewGarageScene\nset pref int SELECTCARNM_ 0\n"
         "tap StartBTN\nwait 0.5\ntap DriftBTN\nwait 5\nexpect scene CityLevel\n"
         "tap DriftBTN\nplace #_PLAYER -55 0.3 -66 45\nwait 1\nkey up down\nwait 4\n"
         "key right down\nkey space down\nwait 0.5\nkey space up\nwait 0.3\n" + shot("21-drift-lot-mid-drift.png") +
         "wait 1.2\nkey right up\nkey up up\nwait 0.3\n" + shot("22-drift-paid.png") +
         // The jump ramp is set out in its own mode: at full throttle the car is over the top of the
         // landing 5.5 s after setting off, and down on its slope a second later.
         "tap GarageBTN\nwait 3\nexpect scene NewGarageScene\n"
         "tap StartBTN\nwait 0.5\ntap RampBTN\nwait 5\nexpect scene CityLevel\n"
         "key up down\nwait 3\n" + shot("18-city-ramp.png") + "wait 2.5\n" + shot("23-ramp-jump.png") +
         "wait 1.4\nkey up up\n" + shot("24-ramp-landed.png") +
         // A truck's cabin: its gauges at speed.
         "tap GarageBTN\nwait 3\nexpect scene NewGarageScene\nset pref int SELECTCARNM_ 2\n"
         "tap StartBTN\nwait 0.5\ntap FreeDriveBTN\nwait 5\nexpect scene CityLevel\n"
         "key up down\ntap CameraBTN\nwait 3\nkey up up\n" + shot("25-truck-cabin-gauges.png") +
         // The same truck on a cargo job from Torvin's yard to Ulmora's: the tanker behind it, both maps.
         // This is the fifth visit to the garage, where the rate-us prompt asks once.
         "tap PauseBTN\nframes 2\ntap PauseGarageBTN\nwait 3\nexpect scene NewGarageScene\n" +
         shot("25b-rate-us.png") + "tap CloseRate\n"
         "tap StartBTN\nwait 0.5\ntap FreeDriveBTN\nwait 3\nexpect scene CityLevel\n"
         // Torvin's gate from the street: the painted bay and the sign of its pickup zone.
         "place #_PLAYER -246 0.3 120 90\nwait 2.5\n" + shot("26a-pickup-mark.png") +
         "place #_PLAYER at Torvin/SendBar\nframes 3\n" + shot("26-job-board.png") +
         "set pref int RandBar 5\ntap Bar1\nframes 2\nkey up down\nwait 3\nkey left down\nwait 1.5\nkey left up\n"
         "key up up\nwait 0.5\n" + shot("27-truck-pulling-tanker-minimap.png") +
         "tap OpenBigMap\nframes 3\n" + shot("28-full-map.png") +
         "tap HideeBigMap\nplace #_PLAYER at Ulmora/U\nframes 3\n" + shot("29-delivery-dialog.png") +
         "tap Ok\nframes 2\n"
         // The advert offer, watched to its end.
         "tap AD\nwait 1.3\n" + shot("30-advert.png") + "wait 5.1\n" + shot("31-advert-close.png") +
         "tap AdvertClose\nframes 2\n" + shot("32-advert-paid.png") +
         // A dry tank at the next level start.
         "tap AdMsgClose\ntap PauseBTN\nframes 1\ntap PauseGarageBTN\nwait 2.5\nset pref scrambled Fuel 0\n"
         "tap StartBTN\ntap FreeDriveBTN\nwait 3\n" + shot("33-empty-tank.png") +
         // Too few coins for a refuel: the free rescue, once a visit. Then a car left on the
         // grass is put back on the road by RESET, and at the next visit a station refuel of
         // a dry tank leaves the engine off for START.
         "set pref scrambled REKT 100\nframes 2\n" + shot("34-empty-tank-free-rescue.png") +
         "tap RescueBTN\nplace #_PLAYER 320 0.3 37 130\nwait 1\n" + shot("35-stuck-on-the-grass.png") +
         "tap RecoverBTN\nwait 1.5\n" + shot("36-reset-onto-the-road.png") +
         "tap GarageBTN\nwait 2.5\nset pref scrambled Fuel 0\nset pref scrambled REKT 1000\n"
         "tap StartBTN\ntap FreeDriveBTN\nwait 3\n"
         "place #_PLAYER at FuelStation1/FuelZone\nframes 3\ntap Buy\nwait 1\n" +
         shot("37-refuelled-engine-off-start.png") + "tap EngineBTN\nwait 1\n" + shot("38-engine-started.png") +
         "quit\n";
}

}  // namespace app
