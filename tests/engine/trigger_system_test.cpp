// Trigger zones: enter, stay and exit from the overlaps after each physics step, and an
// exit for the zone when a body inside it is hidden or destroyed.
//
//   Zone    trigger, 2x2x2 at the origin      Truck   body, at x = 5
//   Post    collider, no body, in the zone    Trailer body at x = -5 {Box: its collider}
#include "engine/physics/trigger_system.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine_fixture.h"

namespace engine {
namespace {
using fixture::EngineFixture;
using fixture::HookLog;
using fixture::kPhysicsFrame;

// Logs "label:Enter(Other)"; an exit or stay without an enter before it fails the test.
// A hidden object hears no exits, so what it was inside is forgotten when it is hidden.
class TriggerListener : public Component {
 public:
  TriggerListener(std::string label, HookLog& log) : label_(std::move(label)), log_(log) {}

 protected:
  void OnDisabled() override { inside_.clear(); }
  void OnTriggerEnter(Collider& other) override {
    if (!inside_.insert(&other).second) ADD_FAILURE() << label_ << " entered twice: " << Name(other);
    Note("Enter", other);
  }
  void OnTriggerStay(Collider& other) override {
    if (!inside_.count(&other)) ADD_FAILURE() << label_ << " stays without entering: " << Name(other);
    Note("Stay", other);
  }
  void OnTriggerExit(Collider& other) override {
    if (!inside_.erase(&other)) ADD_FAILURE() << label_ << " exits without entering: " << Name(other);
    Note("Exit", other);
  }

 private:
  static const std::string& Name(Collider& c) { return c.gameObject().name(); }
  void Note(const char* what, Collider& other) { log_.Add(label_ + ":" + what + "(" + Name(other) + ")"); }
  std::string label_;
  HookLog& log_;
  std::set<Collider*> inside_;
};

// Runs the steps queued for it in its next frame step.
struct Stagehand : Component {
  std::vector<std::function<void()>> queued;
  void OnFrame() override {
    auto now = std::move(queued);
    for (auto& step : now) step();
  }
};

struct TriggerCase {
  const char* name;
  // "step" (a frame with one physics step), "idle" (a frame with none), "in X", "out X",
  // "hide X", "show X", "destroy X", "later destroy X" (in the next frame step),
  // "on <line>: <step>" (inside that trigger call, once).
  std::vector<std::string> steps;
  const char* expected;  // "|" marks each step frame, "~" each idle frame
};

const TriggerCase kTriggerCases[] = {
    {"moving in enters, staying stays, moving out exits",
     {"step", "in Truck", "step", "step", "out Truck", "step", "step"},
     "| | zone:Enter(Truck) truck:Enter(Zone) | zone:Stay(Truck) truck:Stay(Zone) | zone:Exit(Truck) "
     "truck:Exit(Zone) |"},
    {"no physics step, no trigger events", {"in Truck", "idle", "idle"}, "~ ~"},
    {"a collider under a body's object is part of that body", {"in Trailer", "step"},
     "| zone:Enter(Box) box:Enter(Zone)"},
    {"a body hidden inside: the zone hears it leave, the body hears nothing",
     {"in Truck", "step", "hide Truck", "step", "step"}, "| zone:Enter(Truck) truck:Enter(Zone) | zone:Exit(Truck) |"},
    {"shown again inside: it enters again", {"in Truck", "step", "hide Truck", "step", "show Truck", "step"},
     "| zone:Enter(Truck) truck:Enter(Zone) | zone:Exit(Truck) | zone:Enter(Truck) truck:Enter(Zone)"},
    {"the zone hidden: the body hears it leave", {"in Truck", "step", "hide Zone", "step"},
     "| zone:Enter(Truck) truck:Enter(Zone) | truck:Exit(Zone)"},
    {"a body destroyed inside between frames", {"in Truck", "step", "destroy Truck", "step", "step"},
     "| zone:Enter(Truck) truck:Enter(Zone) | zone:Exit(Truck) |"},
    {"a body destroyed inside during a frame step: the exit comes at the end of that frame",
     {"in Truck", "step", "later destroy Truck", "idle", "step"},
     "| zone:Enter(Truck) truck:Enter(Zone) ~ zone:Exit(Truck) |"},
    {"the zone destroys the body that enters", {"on zone:Enter(Truck): destroy Truck", "in Truck", "step", "step"},
     "| zone:Enter(Truck) zone:Exit(Truck) |"},
    {"a pickup zone destroys itself when entered", {"on zone:Enter(Truck): destroy Zone", "in Truck", "step", "step"},
     "| zone:Enter(Truck) truck:Enter(Zone) truck:Exit(Zone) |"},
};

class TriggerScript {
 public:
  TriggerScript() {
    log_.runArmed = [this](const std::string& step) { Run(step); };
    f_.Start([this](Scene& s) {
      auto& zone = s.CreateObject("Zone");
      auto& area = zone.AddComponent<BoxCollider>();
      area.isTrigger = true;
      area.size = {2, 2, 2};
      zone.AddComponent<TriggerListener>("zone", log_);
      s.CreateObject("Post").AddComponent<BoxCollider>();
      auto& truck = s.CreateObject("Truck");
      truck.SetPosition({5, 0, 0});
      truck.AddComponent<Rigidbody>().kinematic = true;  // moved by the test's hand
      truck.AddComponent<BoxCollider>();
      truck.AddComponent<TriggerListener>("truck", log_);
      auto& trailer = s.CreateObject("Trailer");
      trailer.SetPosition({-5, 0, 0});
      trailer.AddComponent<Rigidbody>().kinematic = true;
      auto& box = s.CreateObject("Box", &trailer);
      box.AddComponent<BoxCollider>();
      box.AddComponent<TriggerListener>("box", log_);
      stagehand_ = &s.CreateObject("Stagehand").AddComponent<Stagehand>();
    });
  }

  void Run(const std::string& step) {
    if (log_.ArmIfOnStep(step)) return;
    std::istringstream in(step);
    std::string verb, target;
    in >> verb >> target;
    Scene& s = f_.scene();
    if (verb == "step" || verb == "idle") {
      log_.lines.push_back(verb == "step" ? "|" : "~");
      f_.engine.time().timeScale = verb == "step" ? 1.0f : 0.0f;
      f_.Frames(1, kPhysicsFrame);
    } else if (verb == "in" || verb == "out") {
      f_.Object(target).SetPosition({verb == "in" ? 0.0f : 5.0f, 0, 0});
    } else if (verb == "hide" || verb == "show") {
      f_.Object(target).SetActive(verb == "show");
    } else if (verb == "destroy") {
      s.Destroy(f_.Object(target));
    } else if (verb == "later") {
      std::string rest = step.substr(6);
      stagehand_->queued.push_back([this, rest] { Run(rest); });
    } else {
      FAIL() << "unknown step: " << step;
    }
  }
  std::string Heard() const {
    std::string out;
    for (const auto& line : log_.lines) out += (out.empty() ? "" : " ") + line;
    return out;
  }

 private:
  HookLog log_;
  EngineFixture f_;
  Stagehand* stagehand_ = nullptr;
};

TEST(Triggers, EnterStayAndExitFollowTheOverlapsAfterEachPhysicsStep) {
  for (const TriggerCase& c : kTriggerCases) {
    SCOPED_TRACE(c.name);
    TriggerScript script;
    for (const auto& step : c.steps) script.Run(step);
    EXPECT_EQ(script.Heard(), c.expected);
  }
}

}  // namespace
}  // namespace engine
