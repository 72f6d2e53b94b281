/*
 * Builds the driving overlay: a dashboard panel and the on-screen controls. Both builders create
 * the widgets first and then store pointers to them in a component, GameDashboard or
 * MobileControls, which is how the game code reaches them afterwards. The controls are split into
 * groups under one tagged root, and the buttons that do not depend on the control scheme hang
 * directly from that root.
 */
#include "scenes/driving_hud.h"

#include "engine/ui/image.h"
#include "engine/ui/widget.h"
#include "game/vehicle/game_dashboard.h"
#include "kits/vehicle/mobile_controls.h"
#include "kits/vehicle/vehicle_input_manager.h"
#include "scenes/hud_layout.h"
#include "scenes/ui_kit.h"

namespace scenes {
namespace {

engine::Widget* WidgetOf(engine::Button& button) { return button.gameObject().GetComponent<engine::Widget>(); }

// An empty parent stretched over its own parent, so places inside it are measured as if the group
// were not there, and a whole set of controls can be switched through one object.
engine::GameObject& Group(engine::Scene& scene, engine::GameObject& parent, const char* name) {
  auto& group = scene.CreateObject(name, &parent);
  group.AddComponent<engine::Widget>().Stretch();
  return group;
}

// A corner radius of half the width turns a square panel into a circle: 80 by 80 gets radius 40.
// Only the width is read, so `place` must be as tall as it is wide.
engine::GameObject& Round(engine::Scene& scene, engine::GameObject& parent, const char* name, const Place& place,
                          engine::Color color) {
  auto& object = MakePanel(scene, parent, name, place, color);
  object.GetComponent<engine::Image>()->cornerRadius = place.size.x / 2;
  return object;
}

}  // namespace

void BuildDashboard(engine::Scene& scene, engine::GameObject& hud) {
  auto& panel = MakePanel(scene, hud, "Dashboard", hud::kSpeedPanel, palette::kPanelDark);
  auto& dash = panel.AddComponent<game::GameDashboard>();
  // Right-aligned in a box from x = 12 to 144, so extra digits grow leftwards and the unit at x =
  // 150 never has to move.
  dash.speedText = &MakeLabel(scene, panel, "SpeedText", "0", At(0, 0, 12, 2, 132, 58), 50, palette::kText,
                              engine::TextAlign::Right);
  dash.speedText->bold = true;
  MakeLabel(scene, panel, "SpeedUnit", "km/h", At(0, 0, 150, 26, 70, 28), 20, palette::kMuted, engine::TextAlign::Left);
  dash.gearText = &MakeLabel(scene, panel, "GearText", "1", At(0, 0, 222, 4, 52, 54), 42, palette::kAccent);
  dash.gearText->bold = true;
  // Placed from the panel's right edge: the number ends 54 short of it, just where the 42 wide
  // unit label, ending 12 short, begins.
  dash.rpmText = &MakeLabel(scene, panel, "RpmText", "0", At(1, 0, -54, 8, 84, 26), 20, palette::kMuted,
                            engine::TextAlign::Right);
  MakeLabel(scene, panel, "RpmUnit", "rpm", At(1, 0, -12, 8, 42, 26), 16, palette::kMuted, engine::TextAlign::Left);
  dash.rpmBar = &MakeBar(scene, panel, "RpmBar", At(0.5f, 1, 0, -8, 372, 10), 0, 7000);
  // The fuel icon: the fuel display makes it blink when the tank runs low.
  auto& fuel = MakePanel(scene, panel, "FuelIcon", At(1, 0, -14, 38, 36, 28), palette::kTeal);
  // The empty place gives the label no size of its own; stretching its widget makes it cover the
  // icon.
  MakeLabel(scene, fuel, "FuelIconLabel", "F", {}, 20, palette::kBackground)
      .gameObject()
      .GetComponent<engine::Widget>()
      ->Stretch();
}

engine::GameObject& BuildDrivingControls(engine::Scene& scene, engine::GameObject& hud) {
  auto& ui = scene.CreateObject("DrivingControls", &hud);
  ui.AddComponent<engine::Widget>().Stretch();
  // The tag is the input manager's own constant, so changing it there keeps both sides in step.
  ui.SetTag(vehicle::VehicleInputManager::kControlsTag);
  auto& controls = ui.AddComponent<vehicle::MobileControls>();
  const engine::Color pedal = palette::kButton;

  auto& pedals = Group(scene, ui, "Pedals");
  controls.pedals = &pedals;
  controls.gasPedal = WidgetOf(MakeButton(scene, pedals, "GasBTN", "GAS", hud::kGasPedal, palette::kTeal));
  controls.brakePedal = WidgetOf(MakeButton(scene, pedals, "BrakeBTN", "BRAKE", hud::kBrakePedal, pedal, 24));

  auto& steer = Group(scene, ui, "SteerButtons");
  controls.steerButtons = &steer;
  controls.leftButton = WidgetOf(MakeButton(scene, steer, "LeftBTN", "<", hud::kLeftButton, pedal, 56));
  controls.rightButton = WidgetOf(MakeButton(scene, steer, "RightBTN", ">", hud::kRightButton, pedal, 56));

  auto& wheelGroup = Group(scene, ui, "WheelGroup");
  controls.wheelGroup = &wheelGroup;
  // A rim, three spokes, the hub and a mark at the top: the whole wheel turns.
  auto& wheel = Round(scene, wheelGroup, "SteeringWheel", hud::kSteeringWheel, palette::kPanel);
  // The disc has radius 101 and leaves a ring of the wheel showing as the rim. The 206 wide spoke
  // bar below reaches 2 past it on each side, so no gap shows where spoke meets rim.
  Round(scene, wheel, "SteeringRimInside", At(0.5f, 0.5f, 0, 0, 202, 202), engine::Color{0.05f, 0.06f, 0.08f, 0.55f});
  MakePanel(scene, wheel, "SteeringSpokes", At(0.5f, 0.5f, 0, 0, 206, 26), palette::kPanel);
  // Positive y points down: centred at 50 and 104 tall, this spoke runs from 2 above the wheel's
  // centre to 102 below it, just onto the rim.
  MakePanel(scene, wheel, "SteeringSpokeDown", At(0.5f, 0.5f, 0, 50, 26, 104), palette::kPanel);
  Round(scene, wheel, "SteeringHub", At(0.5f, 0.5f, 0, 0, 80, 80), palette::kPanelDark);
  // Centred 116 above the middle and 30 across, the mark covers 101 to 131 from the centre, so it
  // starts where the inner disc ends.
  Round(scene, wheel, "SteeringWheelMark", At(0.5f, 0.5f, 0, -116, 30, 30), palette::kAccent);
  controls.steeringWheel = wheel.GetComponent<engine::Widget>();

  auto& stickGroup = Group(scene, ui, "JoystickGroup");
  controls.joystickGroup = &stickGroup;
  auto& stick = Round(scene, stickGroup, "Joystick", hud::kJoystick, palette::kPanel);
  controls.joystick = stick.GetComponent<engine::Widget>();
  // A child of the joystick's pad, so its position is an offset from the pad's centre, and zero is
  // the rest position.
  controls.joystickKnob =
      Round(scene, stick, "JoystickKnob", At(0.5f, 0.5f, 0, 0, 100, 100), palette::kAccent).GetComponent<engine::Widget>();

  auto& tilt = Group(scene, ui, "TiltGroup");
  controls.tiltGroup = &tilt;
  // This field takes the button component itself, where the other controls store the button's
  // widget through WidgetOf.
  controls.recenterButton = &MakeButton(scene, tilt, "RecenterBTN", "CENTRE", hud::kRecenterButton, pedal, 26);

  // Over the brake pedal.
  auto& handbrake = Group(scene, ui, "HandbrakeGroup");
  controls.handbrakeGroup = &handbrake;
  controls.handbrakeButton =
      WidgetOf(MakeButton(scene, handbrake, "HandbrakeBTN", "HAND", hud::kHandbrake, palette::kDanger, 24));

  // Shown whatever the controller: the camera, the horn and the drift switch.
  MakeButton(scene, ui, "CameraBTN", "CAM", hud::kCameraButton, pedal, hud::kCompactFont);
  // Of the five buttons in this block only the horn is stored in `controls`. The references to the
  // others are dropped, so their object names are the handle left for finding them.
  controls.hornButton = WidgetOf(MakeButton(scene, ui, "HornBTN", "HORN", hud::kHornButton, pedal, hud::kCompactFont));
  MakeButton(scene, ui, "DriftBTN", "DRIFT", hud::kDriftButton, pedal, hud::kCompactFont);
  // A car on its roof or stuck is put back on the road; an engine that is off starts.
  MakeButton(scene, ui, "RecoverBTN", "RESET", hud::kRecoverButton, pedal, hud::kCompactFont);
  MakeButton(scene, ui, "EngineBTN", "START", hud::kEngineButton, pedal, hud::kCompactFont);
  return ui;
}

}  // namespace scenes
