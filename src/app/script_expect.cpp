// The script's `expect` lines: what a tester checks on the running game.
#include <cmath>

#include "app/scene_dump.h"
#include "app/script_runner.h"
#include "app/script_words.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/font_set.h"
#include "engine/ui/slider.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/save/scramble.h"

namespace app {
namespace {

using Failure = std::optional<std::string>;

// Wanted and found positions both go through here, so the two read alike in a failure message.
std::string VecText(engine::Vec3 v) { return NumberText(v.x) + " " + NumberText(v.y) + " " + NumberText(v.z); }

// Picks the overload by the kind of value held. Texts are quoted so that an empty one, or one with
// spaces at its ends, can be seen in the message.
std::string ValueText(const engine::Fields::Value& value) {
  struct {
    std::string operator()(double v) const { return NumberText(v); }
    std::string operator()(bool v) const { return v ? "true" : "false"; }
    std::string operator()(const std::string& v) const { return Quote(v); }
    std::string operator()(engine::Vec3 v) const { return VecText(v); }
  } text;
  return std::visit(text, value);
}

std::string FieldNames(const engine::Fields& fields) {
  if (fields.entries().empty()) return "it describes none";
  std::string names = "its fields: ";
  // The first entry is recognised by its address, which works only because the loop takes entries
  // by reference; a copy would put a comma before the first name.
  for (const auto& e : fields.entries()) names += (&e == &fields.entries().front() ? "" : ", ") + e.name;
  return names;
}

}  // namespace

// Returns nothing when the expectation holds and the failure text when it does not, as do the
// methods it hands over to. w[0] is the command and w[1] the kind of check. Kinds with their own
// method mostly count their words there, while "fits", "scene" and "timescale" are taken only with
// exactly three words. Everything else goes on to ExpectObject, which treats w[2] as an object's
// name, so "expect scene A B" ends up as a check on an object A.
Failure ScriptRunner::Expect(const Words& w) {
  if (w.size() < 3) return "expect needs what and a value";
  const std::string& what = w[1];
  if (what == "pref") return ExpectPref(w);
  if (what == "near") return ExpectNear(w);
  if (what == "field") return ExpectField(w);
  if (what == "clear") return ExpectClear(w);
  if (what == "fits" && w.size() == 3) return ExpectFits(w);
  if (what == "scene" && w.size() == 3) {
    // No scene at all counts as a scene with an empty name, so the check fails with a message
    // instead of following a null pointer.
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
  return ExpectObject(w);
}

// `expect clear X Y W H`: nothing shown on screen (an image with colour, a text with
// something to say) overlaps that rectangle of the 1280 x 720 canvas.
Failure ScriptRunner::ExpectClear(const Words& w) {
  if (w.size() != 6) return "expect clear takes X Y W H";
  double v[4];
  for (std::size_t i = 0; i < 4; ++i) {
    auto n = Number(w[i + 2]);
    if (!n) return "expect clear takes numbers, not " + Quote(w[i + 2]);
    v[i] = *n;
  }
  const engine::Rect box{static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2]),
                         static_cast<float>(v[3])};
  // Asks for a layout before any rectangle is read, since earlier commands may have changed the
  // widgets.
  engine_.LayOutUi();
  for (engine::Widget* widget : engine_.ui().drawOrder()) {
    const engine::GameObject& object = widget->gameObject();
    const auto* image = object.GetComponent<engine::Image>();
    const auto* text = object.GetComponent<engine::Text>();
    // Only a colour with some alpha counts as showing, so a fully transparent image may lie over
    // the box without failing the check.
    const bool shows = (image && image->color.a > 0) || (text && !text->text.empty() && text->color.a > 0);
    if (!shows) continue;
    const engine::Rect r = engine::CanvasRect(*widget);
    // The comparisons are strict, so rectangles that merely share an edge do not overlap: for a
    // box at x 0 of width 100, a widget starting at x 100 fails 100 < 100 and is let through.
    if (r.x < box.x + box.width && box.x < r.x + r.width && r.y < box.y + box.height && box.y < r.y + r.height)
      return Quote(object.Path()) + " covers the box, at " + NumberText(r.x) + " " + NumberText(r.y) + " " +
             NumberText(r.width) + " " + NumberText(r.height);
  }
  return std::nullopt;
}

// `expect fits NAME|*`: every shown text at or below NAME (or in the scene) fits its box.
Failure ScriptRunner::ExpectFits(const Words& w) {
  if (!engine_.scene()) return "no scene";
  // Fails outright, because without a font no fit could be measured and a pass would mean nothing.
  if (!engine::FontSet::Shared().loaded()) return "no font to measure text with";
  const engine::GameObject* under = nullptr;
  // With "*", `under` stays null, which FirstTextThatDoesNotFit takes as the whole scene.
  if (w[2] != "*") {
    Failure failure;
    under = Find(w[2], failure);
    if (!under) return failure;
  }
  if (auto misfit = FirstTextThatDoesNotFit(*engine_.scene(), under)) return "text does not fit: " + *misfit;
  return std::nullopt;
}

// `expect drawn NAME true|false [CAMERA]`: in any camera's view, or in the named one's.
Failure ScriptRunner::ExpectDrawn(const Words& w) {
  // Reads w[2] and w[3] without counting words: ExpectObject calls it with four or five. A null
  // camera asks about any camera's view.
  Failure failure;
  engine::GameObject* object = Find(w[2], failure);
  if (!object) return failure;
  const engine::Camera* camera = nullptr;
  if (w.size() == 5) {
    engine::GameObject* eye = Find(w[4], failure);
    if (!eye) return failure;
    camera = eye->GetComponent<engine::Camera>();
    if (!camera) return Quote(w[4]) + " has no camera";
  }
  auto want = Flag(w[3]);
  // The renderer may sit on a child, so a script can name the parent object. The one renderer
  // returned answers for the whole object, even if it has several.
  auto* renderer = object->GetComponentInChildren<engine::MeshRenderer>();
  if (!want || !renderer) return "expect drawn takes an object with a renderer and true or false";
  if (engine_.drawList().Shows(*renderer, camera) == *want) return std::nullopt;
  return "expected " + Quote(w[2]) + (*want ? " to be drawn" : " not to be drawn") +
         (camera ? " by " + Quote(w[4]) : std::string());
}

// Checks that take a name and one value. The object is looked up before the kind is compared, so a
// misspelt kind on a missing object is reported as the missing object. The five-word "drawn" has
// to leave before the word count is checked.
Failure ScriptRunner::ExpectObject(const Words& w) {
  const std::string& what = w[1];
  if (what == "drawn" && w.size() == 5) return ExpectDrawn(w);
  if (w.size() != 4) return "expect " + what + " takes a name and a value";
  Failure failure;
  engine::GameObject* object = Find(w[2], failure);
  if (!object) return failure;
  if (what == "active") {
    auto want = Flag(w[3]);
    if (!want) return "expect active takes true or false";
    // Asks about the whole chain of parents: an object switched on under a hidden parent counts as
    // hidden.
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
  if (what == "drawn") return ExpectDrawn(w);
  if (what == "text") {
    auto* text = object->GetComponent<engine::Text>();
    // Falls back on a text among the children, so a button can be named to check its label. The
    // comparison is exact, spaces and case included.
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

// Each form either returns at once on a match or leaves what it found in `got` for the shared
// message at the end. The key in that message is the one the script gave, also for the scrambled
// form.
Failure ScriptRunner::ExpectPref(const Words& w) {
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
    // The key is scrambled for the lookup and the stored value unscrambled for the comparison, so
    // the script writes both in plain text. A value that cannot be unscrambled never matches, not
    // even when the script expects the very words "(not scrambled)".
    auto plain = game::Unscramble(prefs.GetString(game::Scramble(key)));
    if (plain && *plain == want) return std::nullopt;
    got = plain ? *plain : "(not scrambled)";
  } else {
    return "expect pref takes int, float, text or scrambled, not " + Quote(form);
  }
  return "expected pref " + key + " = " + Quote(want) + ", found " + Quote(got);
}

// Measures in a straight line from the object's world position, and the limit itself still passes:
// an object at 3 0 4 is exactly 5 from 0 0 0, so a distance of 5 holds and 4.9 fails.
Failure ScriptRunner::ExpectNear(const Words& w) {
  if (w.size() != 7) return "expect near takes a name, X Y Z and a distance";
  double v[4];
  for (int i = 0; i < 4; ++i) {
    auto n = Number(w[3 + i]);
    if (!n) return "expect near takes numbers, not " + Quote(w[3 + i]);
    v[i] = *n;
  }
  // A distance is never below 0, so a negative limit could not be met by any object; it is
  // reported as a mistake in the script.
  if (v[3] < 0) return "expect near takes a distance of 0 or more, not " + Quote(w[6]);
  Failure failure;
  engine::GameObject* object = Find(w[2], failure);
  if (!object) return failure;
  engine::Vec3 want{static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2])};
  engine::Vec3 got = object->position();
  double distance = (got - want).Length();
  if (distance <= v[3]) return std::nullopt;
  return "expected " + Quote(w[2]) + " within " + w[6] + " of " + VecText(want) + ", found it at " + VecText(got) +
         " (" + NumberText(distance) + " away)";
}

// The kind of the field decides how many words the value takes, so the object and its field are
// looked up before the value is read. When the field is missing, the message lists the names the
// object does have.
Failure ScriptRunner::ExpectField(const Words& w) {
  if (w.size() < 5) return "expect field takes a name, a field and a value";
  const std::string &name = w[2], &field = w[3];
  Failure failure;
  engine::GameObject* object = Find(name, failure);
  if (!object) return failure;
  // `entry` and the lambdas that use it refer into this local copy, so it has to live until the
  // method returns.
  engine::Fields fields = DescribedFields(*object);
  const engine::Fields::Entry* entry = fields.Find(field);
  if (!entry) return Quote(name) + " has no field " + Quote(field) + " (" + FieldNames(fields) + ")";
  Words given(w.begin() + 4, w.end());
  auto expected = [&](const std::string& want) {
    return "expected field " + field + " of " + Quote(name) + " = " + want + ", found " + ValueText(entry->value);
  };
  // Numbers: VALUE [TOLERANCE]; a vector: X Y Z [TOLERANCE].
  auto numbers = [&](std::size_t count, std::vector<double>& out, std::optional<double>& tolerance) -> Failure {
    // One word more than the value needs is the tolerance. For a vector, "1 2 3 0.5" puts 1, 2 and
    // 3 into `out` and 0.5 into `tolerance`; "1 2 3" leaves the tolerance unset, which is not the
    // same as 0.
    if (given.size() != count && given.size() != count + 1)
      return "field " + field + " takes " + (count == 1 ? "a number" : "X Y Z") + " and an optional tolerance";
    for (std::size_t i = 0; i < count; ++i) {
      auto n = Number(given[i]);
      if (!n) return "field " + field + " is a number, not " + Quote(given[i]);
      out.push_back(*n);
    }
    if (given.size() == count + 1) {
      tolerance = Number(given[count]);
      if (!tolerance || *tolerance < 0) return "bad tolerance " + Quote(given[count]) + ": a number of 0 or more";
    }
    return std::nullopt;
  };
  auto within = [](double got, double want, const std::optional<double>& tolerance) {
    // A given tolerance replaces NearlyEqual, so 0 asks for an exact match. That is strict for
    // vectors, whose parts are floats: a stored 0.1f widens to about 0.1000000015 and differs from
    // a wanted 0.1.
    return tolerance ? std::fabs(got - want) <= *tolerance : NearlyEqual(got, want);
  };
  if (auto* number = std::get_if<double>(&entry->value)) {
    std::vector<double> want;
    std::optional<double> tolerance;
    if (auto bad = numbers(1, want, tolerance)) return bad;
    if (within(*number, want[0], tolerance)) return std::nullopt;
    return expected(NumberText(want[0]) + (tolerance ? " within " + NumberText(*tolerance) : ""));
  }
  if (auto* vec = std::get_if<engine::Vec3>(&entry->value)) {
    std::vector<double> want;
    std::optional<double> tolerance;
    if (auto bad = numbers(3, want, tolerance)) return bad;
    // The tolerance holds for each axis by itself, unlike the straight distance of `expect near`:
    // with a tolerance of 1, an object's vector that is off by 0.9 on all three axes passes,
    // though it is about 1.56 away.
    if (within(vec->x, want[0], tolerance) && within(vec->y, want[1], tolerance) && within(vec->z, want[2], tolerance))
      return std::nullopt;
    engine::Vec3 w3{static_cast<float>(want[0]), static_cast<float>(want[1]), static_cast<float>(want[2])};
    return expected(VecText(w3) + (tolerance ? " within " + NumberText(*tolerance) : ""));
  }
  // Flags and texts are compared exactly, so a further word has no meaning for them. A text with
  // spaces must be quoted in the script to arrive as one word.
  if (given.size() != 1) return "field " + field + " takes one value and no tolerance";
  if (auto* flag = std::get_if<bool>(&entry->value)) {
    auto want = Flag(given[0]);
    if (!want) return "field " + field + " is true or false, not " + Quote(given[0]);
    if (*flag == *want) return std::nullopt;
    return expected(given[0]);
  }
  // Numbers, vectors and flags have returned above, which leaves the text. std::get throws on any
  // other kind, so a new kind of field value needs its own case before this line.
  if (std::get<std::string>(entry->value) == given[0]) return std::nullopt;
  return expected(Quote(given[0]));
}

}  // namespace app
