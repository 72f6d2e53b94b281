// When each component hook runs: a table of (steps -> hooks heard) over one small scene.
//
//   Parent            Recorder "Parent"
//     Child           Recorder "Child"
//   Hidden (hidden)   Recorders "HiddenA", "HiddenB"
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine_fixture.h"

namespace engine {
namespace {
using fixture::EngineFixture;
using fixture::HookLog;
using fixture::Recorder;

// One row is a small script and the hooks it should cause. A HookScript plays the steps, and the
// log it gathers, cut down to the watched labels, must equal the expected text.
struct HookCase {
  const char* name;
  // "frame", "hide X", "show X", "destroy X", "scale S", "create N under P",
  // "move X under P", or "on Label.Hook: <step>" to run a step inside that hook once.
  std::vector<std::string> steps;
  // Narrows the comparison to the objects a row is about. The frame marks are kept whatever the
  // labels, so the text still shows which frame a hook ran in.
  const char* watch;     // labels whose hooks are kept, space-separated
  const char* expected;  // "Label.Hook" lines, space-separated; "|" marks each frame start
};

// Rows with an "on" step act from inside a hook, while the engine is in the middle of its pass.
// When Parent.Frame destroys Child in the first frame, Child has not started yet, so after the "|"
// come only Disabled and Destroyed, with no Start. The second frame then adds a lone "|".
const HookCase kHookCases[] = {
    {"scene start creates and enables every shown object, parents first", {}, "Parent Child HiddenA HiddenB",
     "Parent.Created Parent.Enabled Child.Created Child.Enabled"},
    {"start once before the first frame step, late after every frame step", {"frame", "frame"}, "Child",
     "Child.Created Child.Enabled | Child.Start Child.Frame Child.Late | Child.Frame Child.Late"},
    {"frame steps go on at time scale 0", {"scale 0", "frame", "frame"}, "Child",
     "Child.Created Child.Enabled | Child.Start Child.Frame Child.Late | Child.Frame Child.Late"},
    {"an object hidden at start is created when first shown", {"frame", "show Hidden", "frame"}, "HiddenA",
     "| HiddenA.Created HiddenA.Enabled | HiddenA.Start HiddenA.Frame HiddenA.Late"},
    {"hiding the parent disables the child; showing it again enables without a new start",
     {"frame", "hide Parent", "frame", "show Parent", "frame"}, "Child",
     "Child.Created Child.Enabled | Child.Start Child.Frame Child.Late Child.Disabled | Child.Enabled | "
     "Child.Frame Child.Late"},
    {"a child hidden by itself stays hidden when its parent is shown again",
     {"hide Child", "hide Parent", "show Parent", "frame"}, "Child",
     "Child.Created Child.Enabled Child.Disabled |"},
    {"moving under a hidden parent disables; showing that parent enables",
     {"move Child under Hidden", "show Hidden"}, "Child",
     "Child.Created Child.Enabled Child.Disabled Child.Enabled"},
    {"destroyed between frames: disabled, destroyed, then silent", {"frame", "destroy Parent", "frame"}, "Child",
     "Child.Created Child.Enabled | Child.Start Child.Frame Child.Late Child.Disabled Child.Destroyed |"},
    {"destroyed by an earlier object's frame step: no hook later in that frame",
     {"on Parent.Frame: destroy Child", "frame", "frame"}, "Child",
     "Child.Created Child.Enabled | Child.Disabled Child.Destroyed |"},
    {"destroyed in its own start: no frame step", {"on Child.Start: destroy Child", "frame"}, "Child",
     "Child.Created Child.Enabled | Child.Start Child.Disabled Child.Destroyed"},
    {"destroyed in an earlier object's late step: no late step", {"on Parent.Late: destroy Child", "frame"},
     "Child", "Child.Created Child.Enabled | Child.Start Child.Frame Child.Disabled Child.Destroyed"},
    {"a hidden object is destroyed without a second disable", {"hide Child", "destroy Child", "frame"}, "Child",
     "Child.Created Child.Enabled Child.Disabled Child.Destroyed |"},
    {"shown by an earlier object's frame step: starts later in that same frame",
     {"frame", "on Parent.Frame: show Hidden", "frame"}, "HiddenA",
     "| | HiddenA.Created HiddenA.Enabled HiddenA.Start HiddenA.Frame HiddenA.Late"},
    {"hidden by an earlier object's frame step: no step until shown again",
     {"frame", "on Parent.Frame: hide Child", "frame", "frame", "show Child", "frame"}, "Child",
     "Child.Created Child.Enabled | Child.Start Child.Frame Child.Late | Child.Disabled | Child.Enabled | "
     "Child.Frame Child.Late"},
    {"an object never shown is destroyed without hooks", {"destroy Hidden", "frame"}, "HiddenA HiddenB", "|"},
    {"an object created during a frame step joins the next frame",
     {"on Parent.Frame: create New under Parent", "frame", "frame"}, "New",
     "| New.Created New.Enabled | New.Start New.Frame New.Late"},
    {"an object created under a hidden parent is created when the parent is shown",
     {"create New under Hidden", "frame", "show Hidden"}, "New", "| New.Created New.Enabled"},
    {"shown by a hook while the scene starts: created and enabled once",
     {"on Parent.Created: show Hidden"}, "Parent Child HiddenA HiddenB",
     "Parent.Created HiddenA.Created HiddenA.Enabled HiddenB.Created HiddenB.Enabled Parent.Enabled "
     "Child.Created Child.Enabled"},
    {"hidden again by its own OnEnabled: the components after it wait until it is shown",
     {"on HiddenA.Enabled: hide Hidden", "show Hidden", "show Hidden"}, "HiddenA HiddenB",
     "HiddenA.Created HiddenA.Enabled HiddenA.Disabled HiddenA.Enabled HiddenB.Created HiddenB.Enabled"},
};

// Splits on any run of whitespace; an empty text gives an empty list. It serves both the steps and
// the lists of watched labels.
std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

class HookScript {
 public:
  // The scene starts at the first step that is not an "on" step (or when asked what was
  // heard), so a hook can be armed for the start itself.
  HookScript() {
    // The log calls this when an armed hook is heard, so Run can be entered again from within a
    // frame or the scene start. It captures this object's address, so a HookScript must stay where
    // it was built.
    log_.runArmed = [this](const std::string& step) { Run(step); };
  }

  void StartOnce() {
    if (started_) return;
    // Set before the start, not after: a step armed on Parent.Created calls Run, and so StartOnce,
    // while the start is still under way. With the flag still false, that would start the scene a
    // second time.
    started_ = true;
    f_.Start([this](Scene& s) {
      // The creation order, Parent then Child then Hidden, is what the rows mean by an earlier
      // object: Parent's hooks can act on Child or Hidden before their turn comes in the same
      // frame.
      auto& parent = s.CreateObject("Parent");
      parent.AddComponent<Recorder>("Parent", log_);
      s.CreateObject("Child", &parent).AddComponent<Recorder>("Child", log_);
      auto& hidden = s.CreateObject("Hidden");
      // Hidden while the scene is still being built, so its recorders hear nothing at the start
      // unless a hook shows it.
      hidden.SetActive(false);
      hidden.AddComponent<Recorder>("HiddenA", log_);
      hidden.AddComponent<Recorder>("HiddenB", log_);
    });
  }

  void Run(const std::string& step) {
    // An "on" step is only stored here and must not start the scene, or a hook such as
    // Parent.Created would have gone by before it could be armed.
    if (log_.ArmIfOnStep(step)) return;
    StartOnce();
    auto w = Words(step);
    if (w[0] == "frame") {
      // The mark goes in before the frame runs, so the hooks that follow a "|" belong to that
      // frame, or to steps taken between it and the next one.
      log_.lines.push_back("|");
      f_.Frames(1);
    } else if (w[0] == "hide" || w[0] == "show") {
      f_.Object(w[1]).SetActive(w[0] == "show");
    } else if (w[0] == "destroy") {
      f_.scene().Destroy(f_.Object(w[1]));
    } else if (w[0] == "scale") {
      f_.engine.time().timeScale = std::stof(w[1]);
    } else if (w[0] == "create") {
      // The word at index 2 is "under", so the parent's name is at index 3. The recorder takes the
      // new object's name as its label, which lets a row watch it by that name.
      f_.scene().CreateObject(w[1], &f_.Object(w[3])).AddComponent<Recorder>(w[1], log_);
    } else if (w[0] == "move") {
      f_.Object(w[1]).SetParent(&f_.Object(w[3]));
    } else {
      FAIL() << "unknown step: " << step;
    }
  }

  // Joins the kept lines with single spaces, the form the expected texts are written in. The part
  // before the dot is the label, so "Child.Frame" is kept when "Child" is watched.
  std::string Heard(const std::string& watch) {
    // Needed for rows with no steps, or with only "on" steps, where nothing has started the scene
    // yet.
    StartOnce();
    auto labels = Words(watch);
    std::set<std::string> kept(labels.begin(), labels.end());
    std::string out;
    for (const auto& line : log_.lines) {
      if (line != "|" && !kept.count(line.substr(0, line.find('.')))) continue;
      out += (out.empty() ? "" : " ") + line;
    }
    return out;
  }

 private:
  // The log outlives the engine: the scene's teardown still writes to it.
  HookLog log_;
  EngineFixture f_;
  bool started_ = false;
};

TEST(ComponentHooks, RunAtTheirMomentsAndNeverAfterDestruction) {
  for (const HookCase& c : kHookCases) {
    SCOPED_TRACE(c.name);
    // A fresh scene and log per row, since a row may leave objects hidden, moved or destroyed.
    HookScript script;
    for (const auto& step : c.steps) script.Run(step);
    // Read while the script is still alive, so the hooks that run when the scene is torn down are
    // not part of the text.
    EXPECT_EQ(script.Heard(c.watch), c.expected);
  }
}

}  // namespace
}  // namespace engine
