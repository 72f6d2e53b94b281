// What a scene about to be shown draws with goes to a drawing platform a piece a frame
// behind the load, once its stages are done and before it switches in: its shown
// renderers' textures and meshes (with their stand-ins), its UI sprites and its light's
// panorama, each once; a platform that does not draw is never asked.
#include "engine/render/draw_preparation.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "engine/ui/image.h"

namespace engine {
namespace {

struct Handed {
  std::vector<std::string> names;  // "texture X" / "mesh Y", in the order handed over
  std::vector<int> frames;         // the engine's frame count when each was
};

class RecordingPlatform : public HeadlessPlatform {
 public:
  RecordingPlatform(Handed& handed, Engine*& engine, bool draws)
      : handed_(handed), engine_(engine), draws_(draws) {}
  bool preparesDrawing() const override { return draws_; }
  void PrepareMesh(const std::shared_ptr<Mesh>& mesh) override { Note("mesh " + mesh->name); }
  void PrepareTexture(const std::shared_ptr<Texture>& texture) override { Note("texture " + texture->name); }
  bool PrepareLook(const std::shared_ptr<Mesh>& mesh, const Material& material,
                   const std::shared_ptr<Texture>& environment) override {
    Note("look " + mesh->name + " in " + material.name + (environment ? " under " + environment->name : ""));
    return true;
  }

 private:
  void Note(const std::string& name) {
    handed_.names.push_back(name);
    handed_.frames.push_back(static_cast<int>(engine_->time().frameCount));
  }
  Handed& handed_;
  Engine*& engine_;
  bool draws_;
};

std::shared_ptr<Mesh> Triangle(const std::string& name, std::size_t vertices = 3) {
  auto mesh = std::make_shared<Mesh>();
  mesh->name = name;
  mesh->positions.assign(vertices, Vec3{});
  mesh->indices = {0, 1, 2};
  return mesh;
}

std::shared_ptr<Texture> Picture(const std::string& name, int size = 4) {
  return std::make_shared<Texture>(Texture::Solid(name, size, size, 200, 100, 50));
}

// A yard: a shed and a crane sharing the shed's paint, a tarp hidden under a cover, a
// sign on the UI and the sun's panorama.
void BuildYard(Scene& scene) {
  auto paint = std::make_shared<Material>();
  paint->name = "Paint";
  paint->mainTexture = Picture("Paint");
  auto shed = Triangle("Shed");
  shed->coarser = Triangle("ShedFar");
  shed->outline = Triangle("ShedOutline");
  auto& shedRenderer = scene.CreateObject("Shed").AddComponent<MeshRenderer>();
  shedRenderer.mesh = shed;
  shedRenderer.SetSharedMaterial(paint);
  auto& crane = scene.CreateObject("Crane").AddComponent<MeshRenderer>();
  crane.mesh = Triangle("Crane");
  crane.SetSharedMaterial(paint);

  auto& cover = scene.CreateObject("Cover");
  cover.SetActive(false);
  auto tarpPaint = std::make_shared<Material>();
  tarpPaint->mainTexture = Picture("Tarp");
  auto& tarp = scene.CreateObject("Tarp", &cover).AddComponent<MeshRenderer>();
  tarp.mesh = Triangle("Tarp");
  tarp.SetSharedMaterial(tarpPaint);

  auto sprite = std::make_shared<Sprite>();
  sprite->texture = Picture("Sign");
  scene.CreateObject("Sign").AddComponent<Image>().sprite = sprite;
  scene.CreateObject("Sun").AddComponent<Light>().environment = Picture("Panorama");
}

struct Load {
  Handed handed;
  Engine* engineSeen = nullptr;
  std::unique_ptr<Engine> engine;
  std::shared_ptr<AsyncLoad> load;
  std::vector<float> progress;  // after each frame until the switch
  int switchFrame = -1;

  explicit Load(bool draws) {
    engine = std::make_unique<Engine>(std::make_unique<RecordingPlatform>(handed, engineSeen, draws), nullptr);
    engineSeen = engine.get();
    engine->scenes().Register("Gate", [](SceneRecipe& r) { r.AddStage([](Scene&) {}); });
    engine->scenes().Register("Yard", [](SceneRecipe& r) {
      r.AddStage([](Scene&) {});
      r.AddStage(BuildYard);
    });
    engine->scenes().LoadNow("Gate");
    load = engine->scenes().LoadAsync("Yard");
    load->allowSceneActivation = true;
    for (int frame = 0; frame < 20 && !load->isDone(); ++frame) {
      engine->Frame(1.0 / 60);
      progress.push_back(load->progress());
      if (load->isDone()) switchFrame = static_cast<int>(engine->time().frameCount);
    }
  }
};

TEST(DrawPreparation, ADrawingPlatformGetsWhatTheShownSceneDrawsWithBeforeItSwitchesIn) {
  Load run(true);
  ASSERT_TRUE(run.load->isDone());
  EXPECT_EQ(run.engine->scene()->name(), "Yard");
  // Textures, then meshes, then looks (the paint on the shed stands for the crane's too:
  // neither has flat-coloured faces); the shared paint once; the hidden tarp not at all.
  EXPECT_EQ(run.handed.names,
            (std::vector<std::string>{"texture Paint", "texture Sign", "texture Panorama", "mesh Shed", "mesh ShedFar",
                                      "mesh ShedOutline", "mesh Crane", "look Shed in Paint under Panorama"}));
  for (int frame : run.handed.frames) EXPECT_LT(frame, run.switchFrame) << "the switch frame has its time to itself";
  // Small pieces take a frame or two, between the two stages' frames and the switch's.
  EXPECT_LE(run.progress.size(), 5u);
  EXPECT_GT(run.handed.frames.front(), 1) << "after both stages";
  for (std::size_t i = 1; i < run.progress.size(); ++i) EXPECT_GE(run.progress[i], run.progress[i - 1]);
}

TEST(DrawPreparation, BigPiecesGoOverSeveralFramesWithTheBarMoving) {
  Engine engine(std::make_unique<HeadlessPlatform>(), nullptr);
  Scene scene(engine, "Depot");
  for (int i = 0; i < 6; ++i) {
    auto material = std::make_shared<Material>();
    material->mainTexture = Picture("Wall" + std::to_string(i), 512);
    auto& renderer = scene.CreateObject("Wall").AddComponent<MeshRenderer>();
    renderer.mesh = Triangle("Wall" + std::to_string(i), 300000);
    renderer.SetSharedMaterial(material);
  }
  DrawPreparation preparation = DrawPreparation::Of(scene);
  EXPECT_EQ(preparation.textureCount(), 6u);
  EXPECT_EQ(preparation.meshCount(), 6u);
  EXPECT_EQ(preparation.lookCount(), 6u) << "a material each";
  Handed handed;
  Engine* seen = &engine;
  RecordingPlatform platform(handed, seen, true);
  std::vector<std::size_t> perStep;
  float last = preparation.progress();
  while (!preparation.Step(platform)) {
    perStep.push_back(handed.names.size());
    EXPECT_GT(preparation.progress(), last);
    last = preparation.progress();
    ASSERT_LT(perStep.size(), 20u);
  }
  EXPECT_EQ(handed.names.size(), 18u);
  EXPECT_GE(perStep.size(), 5u) << "no step takes more than about a frame's worth";
}

TEST(DrawPreparation, APlatformThatDoesNotDrawIsNeverAsked) {
  Load run(false);
  ASSERT_TRUE(run.load->isDone());
  EXPECT_TRUE(run.handed.names.empty());
  EXPECT_EQ(run.progress.size(), 3u) << "two stages and the switch, as before";
}

}  // namespace
}  // namespace engine
