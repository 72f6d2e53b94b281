/*
 * Builds two pieces of the driving screen under a given HUD object: the dashboard panel and the
 * touch controls. Each function creates widgets in code and stores pointers to the changing ones
 * in a component on the same root, GameDashboard or MobileControls, which can then drive them
 * without looking them up. Every steering method gets its own full-screen group, so a whole method
 * can be shown or hidden with one object. Widgets that no component field holds, such as the fuel
 * icon and the camera and drift buttons, can be reached only through their object names.
 */
#include "scenes/driving_hud.h"

#include "engine/ui/image.h"
#include "engine/ui/widget.h"
#include "game/vehicle/game_dashboard.h"
#include "kits/vehicle/mobile_controls.h"
#include "kits/vehicle/vehicle_input_manager.h"
#include "scenes/ui_kit.h"

namespace scenes {
namespace {

// MakeButton returns the Button component, while most MobileControls fields want the Widget beside
// it on the same object.
engine::Widget* WidgetOf(engine::Button& button) { return button.gameObject().GetComponent<engine::Widget>(); }

// The group stretches over its parent, so children anchored to a corner land in the screen's
// corner. Without Stretch their offsets would be measured from a smaller box.
engine::GameObject& Group(engine::Scene& scene, engine::GameObject& parent, const char* name) {
  auto& group = scene.CreateObject(name, &parent);
  group.AddComponent<engine::Widget>().Stretch();
  return group;
}

// A panel turned into a disc by a corner radius of half its width: 270 wide gives a radius of 135.
// Only the width is read, so the place must be square.
engine::GameObject& Round(engine::Scene& scene, engine::GameObject& parent, const char* name, const Place& place,
                          engine::Color color) {
  auto& object = MakePanel(scene, parent, name, place, color);
  object.GetComponent<engine::Image>()->cornerRadius = place.size.x / 2;
  return object;
}

}  // namespace

void BuildDashboard(engine::Scene& scene, engine::GameObject& hud) {
  auto& panel = MakePanel(scene, hud, "Dashboard", At(0.5f, 1, 0, -148, 440, 96), palette::kPanelDark);
  auto& dash = panel.AddComponent<game::GameDashboard>();
  dash.speedText = &MakeLabel(scene, panel, "SpeedText", "0", At(0, 0, 20, 4, 150, 64), 56, palette::kText,
                              engine::TextAlign::Right);
  dash.speedText->bold = true;
  MakeLabel(scene, panel, "SpeedUnit", "km/h", At(0, 0, 176, 30, 80, 32), 22, palette::kMuted, engine::TextAlign::Left);
  dash.gearText = &MakeLabel(scene, panel, "GearText", "1", At(0, 0, 262, 6, 60, 60), 48, palette::kAccent);
  dash.gearText->bold = true;
  dash.rpmText = &MakeLabel(scene, panel, "RpmText", "0", At(1, 0, -62, 10, 100, 30), 22, palette::kMuted,
                            engine::TextAlign::Right);
  MakeLabel(scene, panel, "RpmUnit", "rpm", At(1, 0, -16, 10, 44, 30), 18, palette::kMuted, engine::TextAlign::Left);
  // The bar's range is fixed at 0 to 7000, so 3500 rpm stands at its middle.
  dash.rpmBar = &MakeBar(scene, panel, "RpmBar", At(0.5f, 1, 0, -10, 400, 12), 0, 7000);
  // The fuel icon: the fuel display makes it blink when the tank runs low.
  auto& fuel = MakePanel(scene, panel, "FuelIcon", At(1, 0, -20, 44, 40, 34), palette::kTeal);
  // The empty place is only a placeholder: Stretch then makes the letter fill the icon.
  MakeLabel(scene, fuel, "FuelIconLabel", "F", {}, 24, palette::kBackground)
      .gameObject()
      .GetComponent<engine::Widget>()
      ->Stretch();
}

// The steering groups all use the lower left corner and would overlap if shown together. Each is
// handed to MobileControls as a separate object for that reason.
engine::GameObject& BuildDrivingControls(engine::Scene& scene, engine::GameObject& hud) {
  auto& ui = scene.CreateObject("DrivingControls", &hud);
  ui.AddComponent<engine::Widget>().Stretch();
  ui.SetTag(vehicle::VehicleInputManager::kControlsTag);
  auto& controls = ui.AddComponent<vehicle::MobileControls>();
  const engine::Color pedal = palette::kButton;

  auto& pedals = Group(scene, ui, "Pedals");
  controls.pedals = &pedals;
  // Offsets run inwards from the lower right corner: the gas pedal covers 36 to 166 units from the
  // edge, and the brake starts at 182, leaving a gap of 16.
  controls.gasPedal = WidgetOf(MakeButton(scene, pedals, "GasBTN", "GAS", At(1, 1, -36, -36, 130, 200), palette::kTeal));
  controls.brakePedal = WidgetOf(MakeButton(scene, pedals, "BrakeBTN", "BRAKE", At(1, 1, -182, -36, 130, 150), pedal, 24));

  auto& steer = Group(scene, ui, "SteerButtons");
  controls.steerButtons = &steer;
  controls.leftButton = WidgetOf(MakeButton(scene, steer, "LeftBTN", "<", At(0, 1, 36, -36, 150, 150), pedal, 56));
  controls.rightButton = WidgetOf(MakeButton(scene, steer, "RightBTN", ">", At(0, 1, 202, -36, 150, 150), pedal, 56));

  auto& wheelGroup = Group(scene, ui, "WheelGroup");
  controls.wheelGroup = &wheelGroup;
  // A rim, three spokes, the hub and a mark at the top: the whole wheel turns.
  auto& wheel = Round(scene, wheelGroup, "SteeringWheel", At(0, 1, 36, -30, 270, 270), palette::kPanel);
  // The inner disc has radius 105 inside a wheel of radius 135, which leaves a rim 30 wide. The
  // mark below, 30 across and centred 120 up, exactly spans that rim. All these parts are children
  // of the wheel, so they turn with it.
  Round(scene, wheel, "SteeringRimInside", At(0.5f, 0.5f, 0, 0, 210, 210), engine::Color{0.05f, 0.06f, 0.08f, 0.55f});
  MakePanel(scene, wheel, "SteeringSpokes", At(0.5f, 0.5f, 0, 0, 214, 26), palette::kPanel);
  MakePanel(scene, wheel, "SteeringSpokeDown", At(0.5f, 0.5f, 0, 52, 26, 108), palette::kPanel);
  Round(scene, wheel, "SteeringHub", At(0.5f, 0.5f, 0, 0, 80, 80), palette::kPanelDark);
  Round(scene, wheel, "SteeringWheelMark", At(0.5f, 0.5f, 0, -120, 30, 30), palette::kAccent);
  controls.steeringWheel = wheel.GetComponent<engine::Widget>();

  auto& stickGroup = Group(scene, ui, "JoystickGroup");
  controls.joystickGroup = &stickGroup;
  auto& stick = Round(scene, stickGroup, "Joystick", At(0, 1, 46, -40, 250, 250), palette::kPanel);
  controls.joystick = stick.GetComponent<engine::Widget>();
  controls.joystickKnob =
      Round(scene, stick, "JoystickKnob", At(0.5f, 0.5f, 0, 0, 100, 100), palette::kAccent).GetComponent<engine::Widget>();

  auto& tilt = Group(scene, ui, "TiltGroup");
  controls.tiltGroup = &tilt;
  controls.recenterButton = &MakeButton(scene, tilt, "RecenterBTN", "CENTRE", At(0, 1, 36, -36, 220, 80), pedal, 26);

  // Over the brake pedal, clear of the radio in the middle.
  auto& handbrake = Group(scene, ui, "HandbrakeGroup");
  controls.handbrakeGroup = &handbrake;
  // The brake's top edge is 36 + 150 = 186 above the bottom, so starting at 200 leaves 14 units
  // between the two.
  controls.handbrakeButton =
      WidgetOf(MakeButton(scene, handbrake, "HandbrakeBTN", "HAND", At(1, 1, -182, -200, 130, 90), palette::kDanger, 24));

  // Shown whatever the controller: the camera, the horn and the drift switch.
  MakeButton(scene, ui, "CameraBTN", "CAM", At(1, 0, -30, 172, 120, 60), pedal, 24);
  controls.hornButton = WidgetOf(MakeButton(scene, ui, "HornBTN", "HORN", At(1, 0, -160, 172, 120, 60), pedal, 24));
  MakeButton(scene, ui, "DriftBTN", "DRIFT", At(1, 0, -290, 172, 120, 60), pedal, 24);
  return ui;
}

}  // namespace scenes
