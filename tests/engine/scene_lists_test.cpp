// The scene's own lists: each frame phase walks only the components that have that
// hook, each listed kind (cameras, lights, sound, canvases, renderers) is reachable
// without a search, tags are indexed, and world transforms are kept until something
// above them moves.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/sequence.h"
#include "engine/ui/canvas.h"
#include "engine_fixture.h"

namespace engine {
namespace {
using fixture::EngineFixture;
using fixture::kPhysicsFrame;
using fixture::LogCapture;

// Counts how often the hooks of the small test components ran. The components keep a reference to
// it, so each test declares its Heard before the EngineFixture: locals are destroyed in reverse
// order, and the counters then outlive the scene that writes to them.
struct Heard {
  int start = 0, frame = 0, late = 0, physics = 0, sequenceSteps = 0;
};

// Overrides a single hook, as do the next three classes, so a test can tell from the phase sizes
// whether a component was dropped from the walks it has no hook for.
class FrameOnly : public Component {
 public:
  explicit FrameOnly(Heard& h) : h_(h) {}
  void OnFrame() override { ++h_.frame; }
  Heard& h_;
};
class LateOnly : public Component {
 public:
  explicit LateOnly(Heard& h) : h_(h) {}
  void OnLateFrame() override { ++h_.late; }
  Heard& h_;
};
class PhysicsOnly : public Component {
 public:
  explicit PhysicsOnly(Heard& h) : h_(h) {}
  void OnPhysicsStep() override { ++h_.physics; }
  Heard& h_;
};
class StartOnly : public Component {
 public:
  explicit StartOnly(Heard& h) : h_(h) {}
  void OnStart() override { ++h_.start; }
  Heard& h_;
};
class Plain : public Component {};
// Waits a second, then ends its only sequence.
class Waiter : public Component {
 public:
  explicit Waiter(Heard& h) : h_(h) {}
  void OnStart() override { StartSequence(WaitASecond()); }
  // The count goes up after the wait resumes, not when the sequence starts, so a sequence stopped
  // halfway through its second leaves sequenceSteps at 0.
  Sequence WaitASecond() {
    co_await Wait{1.0};
    ++h_.sequenceSteps;
  }
  Heard& h_;
};
// Overrides a hook of a class that overrides it.
class FrameOnlyChild : public FrameOnly {
 public:
  using FrameOnly::FrameOnly;
  // Calls the base hook, so one frame raises both frame and late. Three frames give 3 and 3,
  // although the component stands in the frame phase alone and has no late hook.
  void OnFrame() override {
    FrameOnly::OnFrame();
    ++h_.late;  // counted apart so the test sees both ran
  }
};

struct PhaseCase {
  const char* name;
  std::function<void(GameObject&, Heard&)> add;
  // The sizes are given in the order frame, late, physics, sequences, as the cases below show. The
  // ints after them are the expected Heard counters, a separate check: a started component has
  // start 1 and yet all sizes 0.
  Scene::PhaseSizes afterThreeFrames;
  int start, frame, late, physics;
};

TEST(SceneLists, PhasesWalkOnlyComponentsWithThatHook) {
  const PhaseCase cases[] = {
      {"no hooks: gone from every phase after its first frame", [](GameObject& o, Heard&) { o.AddComponent<Plain>(); },
       {0, 0, 0, 0}, 0, 0, 0, 0},
      {"frame step only", [](GameObject& o, Heard& h) { o.AddComponent<FrameOnly>(h); }, {1, 0, 0, 0}, 0, 3, 0, 0},
      {"late step only", [](GameObject& o, Heard& h) { o.AddComponent<LateOnly>(h); }, {0, 1, 0, 0}, 0, 0, 3, 0},
      {"physics step only", [](GameObject& o, Heard& h) { o.AddComponent<PhysicsOnly>(h); }, {0, 0, 1, 0}, 0, 0, 0, 3},
      {"start only: started once, then in no phase", [](GameObject& o, Heard& h) { o.AddComponent<StartOnly>(h); },
       {0, 0, 0, 0}, 1, 0, 0, 0},
      {"a waiting sequence keeps its component in the sequence walk",
       [](GameObject& o, Heard& h) { o.AddComponent<Waiter>(h); }, {0, 0, 0, 1}, 0, 0, 0, 0},
      {"an override of an override stays", [](GameObject& o, Heard& h) { o.AddComponent<FrameOnlyChild>(h); },
       {1, 0, 0, 0}, 0, 3, 3, 0},
  };
  for (const PhaseCase& c : cases) {
    SCOPED_TRACE(c.name);
    Heard heard;
    EngineFixture f;
    f.Start([&](Scene& s) { c.add(s.CreateObject("Subject"), heard); });
    // With kPhysicsFrame each frame carries one physics step, hence the 3 expected of the physics
    // case. It also gives a default physics hook the chance to run and be dropped.
    f.Frames(3, kPhysicsFrame);
    EXPECT_EQ(f.scene().phaseSizes(), c.afterThreeFrames);
    EXPECT_EQ(heard.start, c.start);
    EXPECT_EQ(heard.frame, c.frame);
    EXPECT_EQ(heard.late, c.late);
    EXPECT_EQ(heard.physics, c.physics);
  }
}

// Headless, nothing is drawn: the before-draw hooks run only when the picture is asked
// for, once for each frame whatever the number of asks, and never for a hidden object.
class PosesForThePicture : public Component {
 public:
  explicit PosesForThePicture(int& calls) : calls_(calls) {}
  void OnBeforeDraw() override { ++calls_; }
  int& calls_;
};

TEST(SceneLists, BeforeDrawHooksRunOncePerPictureAskedFor) {
  int calls = 0;
  EngineFixture f;
  f.Start([&](Scene& s) {
    s.CreateObject("Poser").AddComponent<PosesForThePicture>(calls);
    s.CreateObject("Plain").AddComponent<Plain>();
  });
  // Frames alone must not run the hook, so both objects are still in the draw phase afterwards:
  // Poser, and Plain, whose default hook has not been called yet.
  f.Frames(3);
  EXPECT_EQ(calls, 0) << "nobody looked";
  EXPECT_EQ(f.scene().drawPhaseSize(), 2u) << "a hook left at its default is found out when it first runs";
  // The first ask runs both hooks, which takes Plain out and brings the size from 2 to 1. The
  // second ask falls in the same frame, so calls stays at 1.
  f.engine.drawList();
  f.engine.drawList();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(f.scene().drawPhaseSize(), 1u);
  // Two frames pass but one picture is asked for, so calls goes from 1 to 2 and not to 3; frames
  // nobody looked at are not made up for.
  f.Frames(2);
  f.engine.drawList();
  EXPECT_EQ(calls, 2) << "the picture of the last frame only";
  f.Object("Poser").SetActive(false);
  f.Frames(1);
  f.engine.drawList();
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(f.scene().drawPhaseSize(), 0u);
}

TEST(SceneLists, HiddenComponentsLeaveThePhasesAndComeBackWhenShown) {
  Heard heard;
  EngineFixture f;
  f.Start([&](Scene& s) {
    auto& parent = s.CreateObject("Parent");
    s.CreateObject("Subject", &parent).AddComponent<FrameOnly>(heard);
    s.CreateObject("Timer").AddComponent<Waiter>(heard);
  });
  // One frame with a physics step is enough for every default hook to be found out, which leaves
  // Subject in the frame phase and Timer in the sequence walk.
  f.Frames(1, kPhysicsFrame);
  EXPECT_EQ(f.scene().phaseSizes(), (Scene::PhaseSizes{1, 0, 0, 1}));

  // Subject is hidden through its parent, Timer directly. Both must leave the phases at once, so
  // the sizes are checked before another frame runs.
  f.Object("Parent").SetActive(false);
  f.Object("Timer").SetActive(false);  // its sequence stops with it
  EXPECT_EQ(f.scene().phaseSizes(), (Scene::PhaseSizes{0, 0, 0, 0}));
  f.Frames(2);
  EXPECT_EQ(heard.frame, 1);

  f.Object("Parent").SetActive(true);
  f.Object("Timer").SetActive(true);
  // Subject returns to the frame phase alone, so what was learned about its default hooks survives
  // hiding. Timer does not return: its sequence was stopped, and showing the object does not run
  // OnStart again to begin a new one.
  EXPECT_EQ(f.scene().phaseSizes(), (Scene::PhaseSizes{1, 0, 0, 0}));
  f.Frames(2);
  // One frame before hiding, none of the two while hidden and two after showing make 3.
  EXPECT_EQ(heard.frame, 3);

  f.scene().Destroy(f.Object("Parent"));
  EXPECT_EQ(f.scene().phaseSizes(), (Scene::PhaseSizes{0, 0, 0, 0}));
  f.Frames(60);
  EXPECT_EQ(heard.sequenceSteps, 0) << "the stopped sequence never finished";
}

TEST(SceneLists, FinishedSequencesLeaveTheSequenceWalk) {
  Heard heard;
  EngineFixture f;
  f.Start([&](Scene& s) { s.CreateObject("Timer").AddComponent<Waiter>(heard); });
  // The one-second wait must still be open after 30 frames and over after 70. Checking well to
  // either side keeps the test from depending on the exact frame in which it ends.
  f.Frames(30);
  EXPECT_EQ(f.scene().phaseSizes().sequences, 1u);
  f.Frames(40);
  EXPECT_EQ(heard.sequenceSteps, 1);
  EXPECT_EQ(f.scene().phaseSizes().sequences, 0u);
}

// Comparing owner names instead of pointers lets the step table below mention objects that do not
// exist yet when it is built, such as E.
std::vector<std::string> Names(const std::vector<Camera*>& cameras) {
  std::vector<std::string> out;
  for (Camera* c : cameras) out.push_back(c->gameObject().name());
  return out;
}

TEST(SceneLists, KindListsHoldShownComponentsInCreationOrder) {
  EngineFixture f;
  f.Start([](Scene& s) {
    // Gets its camera in a later step. As it is the oldest object, that camera must then come
    // first, which shows that the order follows the creation of the object and not of the
    // component.
    s.CreateObject("Early");
    s.CreateObject("A").AddComponent<Camera>();
    auto& b = s.CreateObject("B");
    b.AddComponent<Camera>();
    // B is hidden itself while C is hidden by its parent Shed, so the steps cover both ways of
    // coming back into the list.
    b.SetActive(false);
    auto& shed = s.CreateObject("Shed");
    shed.SetActive(false);
    s.CreateObject("C", &shed).AddComponent<Camera>();
    s.CreateObject("D").AddComponent<Camera>();
    auto& misc = s.CreateObject("Misc");
    misc.AddComponent<Light>();
    misc.AddComponent<AudioSource>();
    misc.AddComponent<Canvas>();
    misc.AddComponent<MeshRenderer>();
  });
  Scene& s = f.scene();
  struct Step {
    const char* name;
    std::function<void()> act;
    std::vector<std::string> cameras;
  };
  // The steps act on one scene and build on each other, so each expected list assumes all steps
  // above it have run. Reordering or removing one changes the lists that follow.
  const Step steps[] = {
      {"at start", [] {}, {"A", "D"}},
      {"shown later, listed by creation", [&] { f.Object("B").SetActive(true); }, {"A", "B", "D"}},
      {"shown with its parent", [&] { f.Object("Shed").SetActive(true); }, {"A", "B", "C", "D"}},
      {"hidden", [&] { f.Object("B").SetActive(false); }, {"A", "C", "D"}},
      {"destroyed", [&] { s.Destroy(f.Object("A")); }, {"C", "D"}},
      {"added to an older object", [&] { f.Object("Early").AddComponent<Camera>(); }, {"Early", "C", "D"}},
      {"after a frame", [&] { f.Frames(1); }, {"Early", "C", "D"}},
      {"created during play", [&] { s.CreateObject("E").AddComponent<Camera>(); }, {"Early", "C", "D", "E"}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.act();
    EXPECT_EQ(Names(s.ActiveOfKind<Camera>()), step.cameras);
  }
  EXPECT_EQ(s.ActiveOfKind<Light>().size(), 1u);
  EXPECT_EQ(s.ActiveOfKind<AudioSource>().size(), 1u);
  EXPECT_EQ(s.ActiveOfKind<Canvas>().size(), 1u);
  int renderers = 0;
  s.ForEachMovingRenderer([&](Component&) { ++renderers; });
  EXPECT_EQ(renderers, 1);
}

int Count(const Scene& s, bool statics) {
  int n = 0;
  if (statics)
    s.ForEachStaticRenderer([&](Component&) { ++n; });
  else
    s.ForEachMovingRenderer([&](Component&) { ++n; });
  return n;
}

TEST(SceneLists, StaticRenderersAreListedApartAndTheirChangesAreNoticed) {
  EngineFixture f;
  f.Start([](Scene& s) {
    auto& block = s.CreateObject("Block");
    block.SetStatic(true);
    block.AddComponent<MeshRenderer>();
    // The sign is static but its parent Rack is not, so moving Rack changes a static renderer's
    // world transform without touching the sign itself.
    auto& sign = s.CreateObject("Sign", &s.CreateObject("Rack"));
    sign.SetStatic(true);
    sign.AddComponent<MeshRenderer>();
    s.CreateObject("Truck").AddComponent<MeshRenderer>();
  });
  f.Frames(1);
  Scene& s = f.scene();
  EXPECT_EQ(Count(s, true), 2);
  EXPECT_EQ(Count(s, false), 1);

  struct Case {
    const char* name;
    std::function<void()> act;
    bool changes;
  };
  // All cases share one scene. Block is hidden and then shown again, which is why the counts after
  // the loop are back at 2 static and 1 moving.
  const Case cases[] = {
      {"a frame with nothing done", [&] { f.Frames(1); }, false},
      {"a moving object moves", [&] { f.Object("Truck").SetLocalPosition({1, 2, 3}); }, false},
      {"a static object moves", [&] { f.Object("Block").SetLocalPosition({5, 0, 0}); }, true},
      {"a static object turns", [&] { f.Object("Block").SetLocalEulerAngles({0, 90, 0}); }, true},
      {"a static object moves again before it was drawn", [&] { f.Object("Block").SetLocalScale({2, 2, 2}); }, true},
      {"a static object's moving parent moves", [&] { f.Object("Rack").SetLocalPosition({0, 1, 0}); }, true},
      {"a static renderer gets its own material", [&] { f.Object("Block").GetComponent<MeshRenderer>()->material(); },
       true},
      {"a static object is hidden", [&] { f.Object("Block").SetActive(false); }, true},
      {"a hidden static object is shown", [&] { f.Object("Block").SetActive(true); }, true},
      {"a moving renderer's material", [&] { f.Object("Truck").GetComponent<MeshRenderer>()->material(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Reading a position brings the cache up to date, as drawing does.
    for (GameObject* o : s.Objects()) (void)o->WorldMatrix();
    // Taken after the loop above, so that a change caused by bringing the transforms up to date is
    // not blamed on the case. Only a difference is tested, not by how much the version grows.
    const uint64_t before = s.staticVersion();
    c.act();
    EXPECT_EQ(s.staticVersion() != before, c.changes);
  }
  EXPECT_EQ(Count(s, true), 2);
  EXPECT_EQ(Count(s, false), 1);
  f.Object("Block").SetStatic(false);
  EXPECT_EQ(Count(s, true), 1);
  EXPECT_EQ(Count(s, false), 2);
}

TEST(SceneLists, TagIndexFollowsTagsActivityAndDestruction) {
  EngineFixture f;
  f.Start([](Scene& s) {
    for (int i = 0; i < 40; ++i) s.CreateObject("Cone" + std::to_string(i)).SetTag("Cone");
    auto& hidden = s.CreateObject("Hidden");
    hidden.SetActive(false);
    hidden.SetTag("Player");
  });
  Scene& s = f.scene();
  EXPECT_EQ(s.FindWithTag("Player"), nullptr) << "tagged while hidden";
  f.Object("Hidden").SetActive(true);
  EXPECT_EQ(s.FindWithTag("Player"), &f.Object("Hidden"));
  f.Object("Hidden").SetTag("Driver");
  EXPECT_EQ(s.FindWithTag("Player"), nullptr);
  EXPECT_EQ(s.FindWithTag("Driver"), &f.Object("Hidden"));

  // Removes Cone0 to Cone29. The lookup that follows comes before any frame has run, so the index
  // itself must already skip them and give Cone30.
  for (int i = 0; i < 30; ++i) s.Destroy(f.Object("Cone" + std::to_string(i)));
  EXPECT_EQ(s.FindWithTag("Cone"), &f.Object("Cone30")) << "gone at once, not at the end of the frame";
  f.Frames(1);
  EXPECT_EQ(s.FindAllWithTag("Cone").size(), 10u);
  // Setting the tag an object already has must neither list it twice nor move it. With Cone40
  // added and Cone31 retagged, the ten cones stay ten.
  f.Object("Cone35").SetTag("Cone");
  s.CreateObject("Cone40").SetTag("Cone");
  f.Object("Cone31").SetTag("Barrel");
  std::vector<std::string> names;
  for (GameObject* o : s.FindAllWithTag("Cone")) names.push_back(o->name());
  EXPECT_EQ(names, (std::vector<std::string>{"Cone30", "Cone32", "Cone33", "Cone34", "Cone35", "Cone36", "Cone37",
                                             "Cone38", "Cone39", "Cone40"}));
}

TEST(SceneLists, ReleasedObjectsLeaveTheRestFindable) {
  EngineFixture f;
  f.Start([](Scene& s) {
    for (int i = 0; i < 300; ++i) s.CreateObject("Box" + std::to_string(i));
  });
  Scene& s = f.scene();
  for (int round = 0; round < 3; ++round) {
    // Each round takes the numbers that leave the remainder round when divided by 3, sparing
    // multiples of 5. After three rounds just those are left: 300 / 5 = 60, from Box0 to Box295.
    // Later rounds look up names after earlier objects were released.
    for (int i = round; i < 300; i += 3)
      if (i % 5 != 0) s.Destroy(f.Object("Box" + std::to_string(i)));
    f.Frames(1);
  }
  EXPECT_EQ(s.Objects().size(), 60u);
  EXPECT_EQ(s.Find("Box295"), s.Objects().back());
  EXPECT_EQ(s.Find("Box1"), nullptr);
  s.Destroy(f.Object("Box0"));
  f.Frames(1);
  EXPECT_EQ(s.Objects().front()->name(), "Box5");
}

// World transforms from scratch, to check the kept ones against.
Mat4 Reference(const GameObject& o) {
  Mat4 local = Mat4::Trs(o.localPosition(), o.localRotation(), o.localScale());
  // The parent's matrix stands on the left, so the local transform applies first. The recursion
  // ends at the root and reads local values only, which keeps it independent of the kept matrices.
  return o.parent() ? Reference(*o.parent()) * local : local;
}
// Chains the rotations on their own instead of reading them out of the matrix, where uneven scales
// under a rotated parent would shear the axes.
Quat ReferenceRotation(const GameObject& o) {
  return o.parent() ? ReferenceRotation(*o.parent()) * o.localRotation() : o.localRotation();
}

void ExpectSame(const GameObject& o) {
  const Mat4 expected = Reference(o);
  const Mat4& kept = o.WorldMatrix();
  // A failed ASSERT leaves just this function, so a caller that loops must check HasFatalFailure
  // to stop.
  for (int i = 0; i < 16; ++i) ASSERT_NEAR(kept.m[i], expected.m[i], 1e-3f) << o.Path() << " element " << i;
  const Vec3 p = o.position(), e{expected.m[12], expected.m[13], expected.m[14]};
  ASSERT_NEAR((p - e).Length(), 0.0f, 1e-3f) << o.Path();
  const Quat q = o.rotation(), r = ReferenceRotation(o);
  // q and -q describe the same rotation, so the absolute value of the dot product is compared with
  // 1.
  ASSERT_NEAR(std::abs(q.x * r.x + q.y * r.y + q.z * r.z + q.w * r.w), 1.0f, 1e-4f) << o.Path();
}

TEST(SceneLists, KeptWorldTransformsMatchFreshOnesWhateverMoves) {
  EngineFixture f;
  std::vector<GameObject*> objects;
  // Builds a binary tree: N0 is the root, N1 and N2 hang under it, and N9 goes under N4, since (9
  // - 1) / 2 = 4.
  f.Start([&](Scene& s) {
    // Appended, not "literal" + string: GCC 12 at -O3 warns of an overlapping copy there.
    for (int i = 0; i < 10; ++i) objects.push_back(&s.CreateObject(std::string("N").append(std::to_string(i)), i ? objects[(i - 1) / 2] : nullptr));
  });
  LogCapture quiet;  // refused moves under an object's own child say so
  // The fixed seed makes every run take the same steps, so a failure can be repeated.
  std::mt19937 rng(11);
  auto pick = [&] { return objects[rng() % objects.size()]; };
  // Gives -1 to 1 in steps of 0.001: the remainder runs from 0 to 2000.
  auto unit = [&] { return static_cast<float>(rng() % 2001) / 1000.0f - 1.0f; };
  for (int step = 0; step < 3000; ++step) {
    GameObject* o = pick();
    switch (rng() % 7) {
      case 0: o->SetLocalPosition({unit() * 5, unit() * 5, unit() * 5}); break;
      case 1: o->SetLocalEulerAngles({unit() * 180, unit() * 180, unit() * 180}); break;
      // Scales lie between 0.5 and 2.5. A zero scale would leave no way to turn a world position
      // into a local one for the children.
      case 2: o->SetLocalScale({1.5f + unit(), 1.5f + unit(), 1.5f + unit()}); break;
      // One time in four the object becomes a root. Otherwise the picked parent may be the object
      // itself or one below it; such a move has to be refused, or Reference would recurse without
      // end.
      case 3: o->SetParent(rng() % 4 == 0 ? nullptr : pick()); break;
      case 4: o->SetPosition({unit() * 9, unit() * 9, unit() * 9}); break;
      case 5: o->SetRotation(Quat::Euler({unit() * 90, unit() * 90, 0})); break;
      // Changes nothing, so the read below also meets transforms that were left alone since an
      // earlier step.
      case 6: break;
    }
    ExpectSame(*pick());  // read some, leave others out of date
    if (HasFatalFailure()) return;
  }
  // Reads every object once more, including those whose last change was not followed by a read in
  // the loop.
  for (GameObject* o : objects) ExpectSame(*o);
}

}  // namespace
}  // namespace engine
