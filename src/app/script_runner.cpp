#include "app/script_runner.h"

#include <cmath>
#include <cstdlib>
#include <fstream>

#include "app/scene_dump.h"
#include "engine/engine.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/widget.h"
#include "game/save/scramble.h"

namespace app {
namespace {

using Failure = std::optional<std::string>;

std::optional<double> Number(const std::string& text) {
  char* end = nullptr;
  double v = std::strtod(text.c_str(), &end);
  if (text.empty() || !end || *end != '\0') return std::nullopt;
  return v;
}

std::optional<bool> Flag(const std::string& text) {
  if (text == "true") return true;
  if (text == "false") return false;
  return std::nullopt;
}

std::string Quote(const std::string& s) { return "\"" + s + "\""; }

bool NearlyEqual(double a, double b) { return std::fabs(a - b) <= 1e-4 * std::max(1.0, std::fabs(b)); }

}  // namespace

std::optional<std::string> ScriptRunner::Run(const std::vector<ScriptLine>& lines) {
  for (const ScriptLine& line : lines) {
    if (!engine_.running()) return "line " + std::to_string(line.number) + ": the game had already quit";
    if (auto failure = Execute(line)) return "line " + std::to_string(line.number) + ": " + *failure;
    if (line.words[0] == "quit") break;
  }
  return std::nullopt;
}

void ScriptRunner::RunFrames(long count) {
  for (long i = 0; i < count && engine_.running(); ++i) engine_.Frame(frameTime_);
}

engine::GameObject* ScriptRunner::Find(const std::string& name) const {
  engine::Scene* scene = engine_.scene();
  return scene ? scene->Find(name) : nullptr;
}

Failure ScriptRunner::Execute(const ScriptLine& line) {
  const auto& w = line.words;
  const std::string& cmd = w[0];
  auto argc = w.size() - 1;
  if (cmd == "wait" && argc == 1) {
    auto seconds = Number(w[1]);
    if (!seconds || *seconds < 0) return "wait takes seconds, not " + Quote(w[1]);
    RunFrames(std::lround(std::ceil(*seconds / frameTime_ - 1e-9)));
    return std::nullopt;
  }
  if (cmd == "frames" && argc == 1) {
    auto n = Number(w[1]);
    if (!n || *n < 0 || *n != std::floor(*n)) return "frames takes a whole number, not " + Quote(w[1]);
    RunFrames(static_cast<long>(*n));
    return std::nullopt;
  }
  if (cmd == "tap" && argc == 1) return Tap(w[1], true, true);
  if (cmd == "press" && argc == 1) return Tap(w[1], true, false);
  if (cmd == "release" && argc == 1) return Tap(w[1], false, true);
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
  if (cmd == "expect") return Expect(w);
  if (cmd == "dump" && argc == 1) {
    std::ofstream out(w[1]);
    out << DumpScene(engine_).dump(2) << "\n";
    if (!out) return "could not write " + Quote(w[1]);
    return std::nullopt;
  }
  if (cmd == "screenshot" && argc == 1) {
    if (!engine_.platform().SaveScreenshot(w[1]))
      return "no screenshot of " + Quote(w[1]) + ": nothing is drawn in a headless run (use --offscreen)";
    return std::nullopt;
  }
  if (cmd == "quit" && argc == 0) {
    engine_.app().Quit();
    return std::nullopt;
  }
  return "unknown command or wrong number of words: " + Quote(cmd);
}

Failure ScriptRunner::Tap(const std::string& name, bool press, bool release) {
  engine::GameObject* object = Find(name);
  if (!object) return "no object named " + Quote(name);
  auto* button = object->GetComponent<engine::Button>();
  auto* widget = object->GetComponent<engine::Widget>();
  if (!button || !widget) return Quote(name) + " is not a button";
  engine::Vec2 centre = widget->screenRect.Center();
  if (press) {
    if (!object->activeInHierarchy()) return Quote(name) + " is hidden";
    if (!button->interactable) return Quote(name) + " is not interactable";
    engine::Button* hit = engine_.ui().ButtonAt(centre);
    if (hit != button) {
      engine::Widget* top = engine_.ui().TopmostAt(centre);
      return Quote(name) + " is covered by " + Quote(top ? top->gameObject().Path() : "nothing");
    }
    engine_.input().SetMousePosition(centre);
    engine_.input().SetMouseButton(0, true);
    RunFrames(1);
  }
  if (release) {
    engine_.input().SetMousePosition(centre);
    engine_.input().SetMouseButton(0, false);
    RunFrames(1);
  }
  return std::nullopt;
}

Failure ScriptRunner::SetPref(const std::vector<std::string>& w) {
  const std::string &form = w[2], &key = w[3], &value = w[4];
  auto& prefs = engine_.prefs();
  if (form == "int" || form == "float") {
    auto v = Number(value);
    if (!v) return "set pref " + form + " takes a number, not " + Quote(value);
    if (form == "int") prefs.SetInt(key, static_cast<int32_t>(*v));
    else prefs.SetFloat(key, static_cast<float>(*v));
  } else if (form == "text") {
    prefs.SetString(key, value);
  } else if (form == "scrambled") {
    prefs.SetString(game::Scramble(key), game::Scramble(value));
  } else {
    return "set pref takes int, float, text or scrambled, not " + Quote(form);
  }
  return std::nullopt;
}

Failure ScriptRunner::ExpectPref(const std::vector<std::string>& w) {
  if (w.size() != 5) return "expect pref takes a form, a key and a value";
  const std::string &form = w[2], &key = w[3], &want = w[4];
  auto& prefs = engine_.prefs();
  std::string got;
  if (form == "int") {
    auto v = Number(want);
    if (!v) return "expect pref int takes a number";
    if (prefs.GetInt(key) == static_cast<int32_t>(*v)) return std::nullopt;
    got = std::to_string(prefs.GetInt(key));
  } else if (form == "float") {
    auto v = Number(want);
    if (!v) return "expect pref float takes a number";
    if (NearlyEqual(prefs.GetFloat(key), *v)) return std::nullopt;
    got = std::to_string(prefs.GetFloat(key));
  } else if (form == "text") {
    got = prefs.GetString(key);
    if (got == want) return std::nullopt;
  } else if (form == "scrambled") {
    auto plain = game::Unscramble(prefs.GetString(game::Scramble(key)));
    if (plain && *plain == want) return std::nullopt;
    got = plain ? *plain : "(not scrambled)";
  } else {
    return "expect pref takes int, float, text or scrambled, not " + Quote(form);
  }
  return "expected pref " + key + " = " + Quote(want) + ", found " + Quote(got);
}

Failure ScriptRunner::Expect(const std::vector<std::string>& w) {
  if (w.size() < 3) return "expect needs what and a value";
  const std::string& what = w[1];
  if (what == "pref") return ExpectPref(w);
  if (what == "scene" && w.size() == 3) {
    std::string got = engine_.scene() ? engine_.scene()->name() : "";
    if (got == w[2]) return std::nullopt;
    return "expected scene " + Quote(w[2]) + ", found " + Quote(got);
  }
  if (what == "timescale" && w.size() == 3) {
    auto v = Number(w[2]);
    if (!v) return "expect timescale takes a number";
    if (NearlyEqual(engine_.time().timeScale, *v)) return std::nullopt;
    return "expected time scale " + w[2] + ", found " + std::to_string(engine_.time().timeScale);
  }
  if (w.size() != 4) return "expect " + what + " takes a name and a value";
  engine::GameObject* object = Find(w[2]);
  if (!object) return "no object named " + Quote(w[2]);
  if (what == "active") {
    auto want = Flag(w[3]);
    if (!want) return "expect active takes true or false";
    if (object->activeInHierarchy() == *want) return std::nullopt;
    return "expected " + Quote(w[2]) + " to be " + (*want ? "shown" : "hidden");
  }
  if (what == "interactable") {
    auto want = Flag(w[3]);
    auto* button = object->GetComponent<engine::Button>();
    if (!want || !button) return "expect interactable takes a button and true or false";
    if (button->interactable == *want) return std::nullopt;
    return "expected " + Quote(w[2]) + " interactable " + w[3];
  }
  if (what == "drawn") {
    auto want = Flag(w[3]);
    auto* renderer = object->GetComponentInChildren<engine::MeshRenderer>();
    if (!want || !renderer) return "expect drawn takes an object with a renderer and true or false";
    if (engine_.drawList().Shows(*renderer) == *want) return std::nullopt;
    return "expected " + Quote(w[2]) + (*want ? " to be drawn" : " not to be drawn");
  }
  if (what == "text") {
    auto* text = object->GetComponent<engine::Text>();
    if (!text) text = engine::FirstChildText(*object);
    if (!text) return Quote(w[2]) + " has no text";
    if (text->text == w[3]) return std::nullopt;
    return "expected text " + Quote(w[3]) + " on " + Quote(w[2]) + ", found " + Quote(text->text);
  }
  if (what == "slider") {
    auto* slider = object->GetComponent<engine::Slider>();
    auto want = Number(w[3]);
    if (!slider || !want) return "expect slider takes a slider and a number";
    if (NearlyEqual(slider->value(), *want)) return std::nullopt;
    return "expected slider " + Quote(w[2]) + " at " + w[3] + ", found " + std::to_string(slider->value());
  }
  return "unknown expectation " + Quote(what);
}

}  // namespace app
