/*
 * Turns parsed script lines into actions on a live engine: input, object poses, settings,
 * stretches of frames and checks. Run takes the lines in order and hands each to Execute, which
 * picks a handler by the first word and usually the word count. A handler returns null on success
 * or a message, and the first message ends the run with its line number in front. Setting a key or
 * a pose runs no frame, so a script follows it with a wait or frames line to let the game react.
 */
#include "app/script_runner.h"

#include <chrono>
#include <cmath>
#include <fstream>

#include "app/frame_measure.h"
#include "app/object_lookup.h"
#include "app/run_hash.h"
#include "app/scene_dump.h"
#include "app/script_words.h"
#include "engine/engine.h"
#include "engine/physics/hitch_joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/widget.h"
#include "game/save/scramble.h"
#include "kits/ads/rewarded_ad.h"
#include "kits/vehicle/vehicle_settings.h"

namespace app {
namespace {

using Failure = std::optional<std::string>;

// A day of game time: far beyond any script, and a frame count that cannot overflow.
constexpr double kLongestWait = 24 * 60 * 60;
// Small enough for a 32-bit long, so the cast in the frames command keeps the exact count.
constexpr double kMostFrames = 1e8;

// The body that moves `object`: its own or the nearest ancestor's.
engine::Rigidbody* CarryingBody(engine::GameObject& object) {
  for (engine::GameObject* at = &object; at; at = at->parent())
    if (auto* body = at->GetComponent<engine::Rigidbody>()) return body;
  return nullptr;
}

// A tester's hand lets go: the body stands where its object now stands, at rest.
void StopBody(engine::Rigidbody& body) {
  body.Teleport(body.gameObject().position(), body.gameObject().rotation());
}

// What a moved body tows comes along: each body hitched to it keeps its place and turn
// relative to it, and stands at rest there.
void BringHitched(engine::Scene& scene, engine::Rigidbody& body, engine::Vec3 fromPosition, engine::Quat fromRotation) {
  // The mover must already stand at its new pose here, while the two arguments hold the pose it
  // had before.
  const engine::GameObject& mover = body.gameObject();
  // The world-space turn that takes the old rotation to the new one; it is the identity when the
  // mover only shifted.
  const engine::Quat turn = mover.rotation() * fromRotation.Inverse();
  for (engine::HitchJoint* hitch : scene.FindComponents<engine::HitchJoint>()) {
    // Only hitches tied directly to this body count; the pass does not go on to bodies hitched to
    // a towed one.
    if (hitch->connectedBody.get() != &body) continue;
    engine::Rigidbody* towed = CarryingBody(hitch->gameObject());
    // A hitch can sit on an object without a body, or under the mover itself, which must not be
    // moved a second time.
    if (!towed || towed == &body) continue;
    engine::GameObject& trailer = towed->gameObject();
    // The old offset is turned, then added to the new position. With the mover going from (0,0,0)
    // to (10,0,0) and turning half round about Y, a trailer at (0,0,-5) lands at (10,0,5).
    trailer.SetPosition(mover.position() + turn.Rotate(trailer.position() - fromPosition));
    trailer.SetRotation(turn * trailer.rotation());
    StopBody(*towed);
  }
}

}  // namespace

// Each line needs at least one word, since Execute and the quit test both read words[0] unchecked.
std::optional<std::string> ScriptRunner::Run(const std::vector<ScriptLine>& lines) {
  for (const ScriptLine& line : lines) {
    if (!engine_.running()) return "line " + std::to_string(line.number) + ": the game had already quit";
    if (auto failure = Execute(line)) return "line " + std::to_string(line.number) + ": " + *failure;
    // Leaving here keeps lines after quit from being reported as run against a game that has
    // already quit.
    if (line.words[0] == "quit") break;
  }
  return std::nullopt;
}

// Stops early when the engine stops running, so fewer than count frames may pass; Run notices that
// before its next line.
void ScriptRunner::RunFrames(long count) {
  for (long i = 0; i < count && engine_.running(); ++i) engine_.Frame(frameTime_);
  // What is checked next is the last frame as the player sees it (headless frames leave
  // the picture until asked).
  if (count > 0 && engine_.running()) engine_.drawList();
}

// Sets the failure only when it returns null, so a caller can hand the same variable to several
// lookups.
engine::GameObject* ScriptRunner::Find(const std::string& name, Failure& failure) const {
  engine::Scene* scene = engine_.scene();
  if (!scene) {
    failure = "no scene is running";
    return nullptr;
  }
  engine::GameObject* object = FindObject(*scene, name);
  if (!object) failure = MissingObjectMessage(*scene, name);
  return object;
}

Failure ScriptRunner::Execute(const ScriptLine& line) {
  const auto& w = line.words;
  const std::string& cmd = w[0];
  // The command word itself is not counted. A known command with the wrong count matches no branch
  // and ends at the last return, except place and expect, which get the words whatever their
  // number.
  auto argc = w.size() - 1;
  if (cmd == "wait" && argc == 1) {
    auto seconds = Number(w[1]);
    if (!seconds || !(*seconds >= 0 && *seconds <= kLongestWait))
      return "wait takes seconds from 0 to " + std::to_string(static_cast<int>(kLongestWait)) + ", not " + Quote(w[1]);
    // Rounds up to whole frames: with 0.02 s frames, a wait of 0.05 gives 2.5 and runs 3. The
    // small subtraction keeps a quotient that should be whole, but comes out a hair above it, from
    // costing an extra frame.
    RunFrames(std::lround(std::ceil(*seconds / frameTime_ - 1e-9)));
    return std::nullopt;
  }
  if (cmd == "frames" && argc == 1) {
    auto n = Number(w[1]);
    if (!n || !(*n >= 0 && *n <= kMostFrames) || *n != std::floor(*n))
      return "frames takes a whole number from 0 to " + std::to_string(static_cast<long>(kMostFrames)) + ", not " +
             Quote(w[1]);
    RunFrames(static_cast<long>(*n));
    return std::nullopt;
  }
  if (cmd == "tap" && argc == 1) return Tap(w[1], true, true);
  if (cmd == "tap-if" && argc == 1) return TapIf(w[1]);
  if (cmd == "press" && argc == 1) return Tap(w[1], true, false);
  if (cmd == "release" && argc == 1) return Tap(w[1], false, true);
  if (cmd == "place") return Place(w);
  if (cmd == "key" && argc == 2 && (w[2] == "down" || w[2] == "up")) {
    engine_.input().SetKey(w[1], w[2] == "down");
    return std::nullopt;
  }
  if (cmd == "axis" && argc == 2) {
    auto v = Number(w[2]);
    if (!v) return "axis takes a number, not " + Quote(w[2]);
    engine_.input().SetAxis(w[1], static_cast<float>(*v));
    return std::nullopt;
  }
  if (cmd == "set" && argc == 4 && w[1] == "pref") return SetPref(w);
  if (cmd == "set" && argc == 2 && w[1] == "quality") {
    auto level = Number(w[2]);
    if (!level || *level < 0 || *level > 5 || *level != std::floor(*level))
      return "set quality takes a level from 0 to 5, not " + Quote(w[2]);
    engine_.renderSettings().qualityLevel = static_cast<int>(*level);
    return std::nullopt;
  }
  if (cmd == "expect") return Expect(w);
  if (cmd == "dump" && argc == 1) {
    std::ofstream out(w[1]);
    out << DumpScene(engine_).dump(2) << "\n";
    // A file that failed to open leaves the stream failed and the writes do nothing, so this one
    // test after them covers that case too.
    if (!out) return "could not write " + Quote(w[1]);
    return std::nullopt;
  }
  if (cmd == "hash" && argc == 0) {
    out_ << HashRun(engine_).Text() << std::endl;
    return std::nullopt;
  }
  if (cmd == "screenshot" && argc == 1) {
    if (!engine_.platform().SaveScreenshot(w[1]))
      return "no screenshot of " + Quote(w[1]) + ": nothing is drawn in a headless run (use --offscreen)";
    return std::nullopt;
  }
  if (cmd == "measure" && argc == 1) return Measure(w[1]);
  if (cmd == "network" && argc == 1 && (w[1] == "online" || w[1] == "offline")) {
    ads::AdNetwork::Of(engine_).online = w[1] == "online";
    return std::nullopt;
  }
  if (cmd == "controls" && argc == 1) return Controls(w[1]);
  if (cmd == "quit" && argc == 0) {
    engine_.app().Quit();
    return std::nullopt;
  }
  return "unknown command or wrong number of words: " + Quote(cmd);
}

// A full tap is two frames, one with the button down and one with it up. Press alone leaves it
// down for the following lines until a release.
Failure ScriptRunner::Tap(const std::string& name, bool press, bool release) {
  Failure failure;
  engine::GameObject* object = Find(name, failure);
  if (!object) return failure;
  auto* button = object->GetComponent<engine::Button>();
  auto* widget = object->GetComponent<engine::Widget>();
  if (!button || !widget) return Quote(name) + " is not a button";
  // Layout comes first so that the rectangle read next matches the current state of the UI.
  engine_.LayOutUi();
  engine::Vec2 centre = widget->screenRect.Center();
  // These checks guard only the press. A release goes through even if the press frame has hidden
  // or covered the button.
  if (press) {
    if (!object->activeInHierarchy()) return Quote(name) + " is hidden";
    if (!button->interactable) return Quote(name) + " is not interactable";
    // The button must be the one found at its own centre; the topmost widget is looked up only to
    // name what covers it.
    engine::Button* hit = engine_.ui().ButtonAt(centre);
    if (hit != button) {
      engine::Widget* top = engine_.ui().TopmostAt(centre);
      return Quote(name) + " is covered by " + Quote(top ? top->gameObject().Path() : "nothing");
    }
    engine_.input().SetMousePosition(centre);
    engine_.input().SetMouseButton(0, true);
    // The game needs a frame with the button down before the release below, or it would never see
    // the press.
    RunFrames(1);
  }
  if (release) {
    engine_.input().SetMousePosition(centre);
    engine_.input().SetMouseButton(0, false);
    RunFrames(1);
  }
  return std::nullopt;
}

// A tap that is only made when a finger could make it: the button is there, shown,
// interactable and on top; otherwise the line does nothing and no frame runs.
Failure ScriptRunner::TapIf(const std::string& name) {
  // Filled in by Find but never returned, because a missing object is no error here.
  Failure unknown;
  engine::GameObject* object = Find(name, unknown);
  if (!object || !object->activeInHierarchy()) return std::nullopt;
  auto* button = object->GetComponent<engine::Button>();
  auto* widget = object->GetComponent<engine::Widget>();
  if (!button || !widget || !button->interactable) return std::nullopt;
  engine_.LayOutUi();
  if (engine_.ui().ButtonAt(widget->screenRect.Center()) != button) return std::nullopt;
  // No frame has run since the checks above, so Tap repeats them against the same state.
  return Tap(name, true, true);
}

Failure ScriptRunner::Place(const Words& w) {
  // The sizes include the command and the name: 4 words for the at form, 5 for X Y Z and 6 with a
  // yaw.
  bool atOther = w.size() == 4 && w[2] == "at";
  if (!atOther && w.size() != 5 && w.size() != 6) return "place takes NAME X Y Z [YAW] or NAME at OTHER";
  Failure failure;
  engine::GameObject* object = Find(w[1], failure);
  if (!object) return failure;
  engine::Rigidbody* body = CarryingBody(*object);
  // Taken before anything moves, because BringHitched needs the old pose to work out where towed
  // bodies belong.
  const engine::Vec3 bodyWas = body ? body->gameObject().position() : engine::Vec3{};
  const engine::Quat bodyTurnWas = body ? body->gameObject().rotation() : engine::Quat{};
  if (atOther) {
    engine::GameObject* other = Find(w[3], failure);
    if (!other) return failure;
    object->SetPosition(other->position());
    object->SetRotation(other->rotation());
  } else {
    double v[4] = {0, 0, 0, 0};
    // All numbers are read before the object moves, so a bad one leaves it in place. The size
    // check above limits the index to v[3], the yaw.
    for (std::size_t i = 2; i < w.size(); ++i) {
      auto n = Number(w[i]);
      if (!n) return "place takes numbers, not " + Quote(w[i]);
      v[i - 2] = *n;
    }
    object->SetPosition({static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2])});
    // Without a yaw the object keeps its rotation. The words -247 0 108 55 put it at (-247, 0,
    // 108), turned 55 degrees about Y.
    if (w.size() == 6) object->SetRotation(engine::Quat::Euler({0, static_cast<float>(v[3]), 0}));
  }
  if (body) {
    StopBody(*body);
    if (engine::Scene* scene = engine_.scene()) BringHitched(*scene, *body, bodyWas, bodyTurnWas);
  }
  return std::nullopt;
}

// The driving controls a device gives: the keyboard, or a phone's on-screen kind.
Failure ScriptRunner::Controls(const std::string& kind) {
  using vehicle::MobileController;
  static const std::pair<const char*, MobileController> kKinds[] = {{"buttons", MobileController::TouchScreen},
                                                                    {"tilt", MobileController::Gyro},
                                                                    {"wheel", MobileController::SteeringWheel},
                                                                    {"joystick", MobileController::Joystick}};
  auto& settings = vehicle::VehicleSettings::Of(engine_);
  // Only the controller type changes, so the last on-screen kind stays stored in the settings.
  if (kind == "keyboard") {
    settings.controllerType = vehicle::ControllerType::Keyboard;
    return std::nullopt;
  }
  for (const auto& [name, mobile] : kKinds) {
    if (kind != name) continue;
    settings.controllerType = vehicle::ControllerType::Mobile;
    settings.mobileController = mobile;
    return std::nullopt;
  }
  return "controls takes keyboard, buttons, tilt, wheel or joystick, not " + Quote(kind);
}

Failure ScriptRunner::SetPref(const Words& w) {
  const std::string &form = w[2], &key = w[3], &value = w[4];
  auto& prefs = engine_.prefs();
  if (form == "int" || form == "float") {
    auto v = Number(value);
    if (!v) return "set pref " + form + " takes a number, not " + Quote(value);
    // The cast drops the fraction, so 2.9 is stored as 2.
    if (form == "int") prefs.SetInt(key, static_cast<int32_t>(*v));
    else prefs.SetFloat(key, static_cast<float>(*v));
  } else if (form == "text") {
    prefs.SetString(key, value);
  } else if (form == "scrambled") {
    // The key is scrambled as well as the value, so an entry written here is not found under its
    // plain name.
    prefs.SetString(game::Scramble(key), game::Scramble(value));
  } else {
    return "set pref takes int, float, text or scrambled, not " + Quote(form);
  }
  return std::nullopt;
}

}  // namespace app

namespace app {

// Plays on at real time, as a window would: each frame advances by the real time the
// one before it took (drawing one waits for the driver as a window's swap would).
Failure ScriptRunner::Measure(const std::string& text) {
  auto seconds = Number(text);
  if (!seconds || *seconds <= 0) return "measure takes seconds, not " + Quote(text);
  using Clock = std::chrono::steady_clock;
  std::vector<double> frames;
  const Clock::time_point start = Clock::now();
  Clock::time_point frameStart = start;
  // The first frame has no measured predecessor, so it advances by the script's fixed frame time.
  double delta = frameTime_;
  while (engine_.running()) {
    engine_.Frame(delta);
    const Clock::time_point now = Clock::now();
    delta = std::chrono::duration<double>(now - frameStart).count();
    frames.push_back(delta);
    frameStart = now;
    // Tested after the frame, so a running engine gives at least one sample and the last frame may
    // overrun the limit.
    if (std::chrono::duration<double>(now - start).count() >= *seconds) break;
  }
  // Ends where the last frame ended, so it covers the same span as the collected samples, and is 0
  // if none ran.
  const double spent = std::chrono::duration<double>(frameStart - start).count();
  out_ << MeasureLine(Summarize(std::move(frames), spent), engine_.platform().renderStats()) << std::endl;
  return std::nullopt;
}

}  // namespace app
