#pragma once
// The seam between the engine and the machine: window, input devices, drawing and
// sound. The headless platform does none of it; the SDL platform does all of it. Game
// code never knows which one it runs on.
#include <memory>
#include <string>

#include "engine/audio/audio_device.h"
#include "engine/render/render_settings.h"

namespace engine {

struct DrawList;
struct Material;
struct Mesh;
struct Texture;
class Input;
class UiSystem;

class Platform {
 public:
  virtual ~Platform() = default;

  // Feeds this frame's device events into the input; returns false when the player
  // closed the window.
  virtual bool PollEvents(Input& input) = 0;
  virtual int windowWidth() const = 0;
  virtual int windowHeight() const = 0;
  // Called every frame; the platform acts only on what changed.
  virtual void ApplySettings(const RenderSettings& settings) = 0;
  // Draws the list the engine made for this frame (null while no scene is loaded), then
  // the UI. A platform may
  // finish the frame, and show it, as the next one is drawn (or its picture is read), as a
  // swap chain lets the driver go on drawing while the game works out the next frame.
  virtual void Draw(const DrawList* list, const RenderSettings& settings, const UiSystem& ui) = 0;
  virtual RenderStats renderStats() const { return {}; }
  // Puts a mesh or a texture that a scene about to be shown draws with on the GPU now,
  // and builds what drawing a mesh in a material takes (its shader, under the light's
  // panorama if there is one), so that its first frame does not (DrawPreparation; a load
  // hands them over behind its bar; PrepareLook says whether it had anything to build).
  // Only a platform that draws, and says so, is asked.
  virtual bool preparesDrawing() const { return false; }
  virtual void PrepareMesh(const std::shared_ptr<Mesh>& /*mesh*/) {}
  virtual void PrepareTexture(const std::shared_ptr<Texture>& /*texture*/) {}
  virtual bool PrepareLook(const std::shared_ptr<Mesh>& /*mesh*/, const Material& /*material*/,
                           const std::shared_ptr<Texture>& /*environment*/) {
    return false;
  }
  virtual AudioDevice& audio() = 0;
  // Writes the last drawn frame as a PNG; false when nothing is drawn.
  virtual bool SaveScreenshot(const std::string& /*path*/) { return false; }
  // True once after the app went, or is about to go, to the background (where a phone
  // may end it without warning): the engine then makes the save durable.
  virtual bool TakeBackgroundNotice() { return false; }
  // A phone or tablet, played by touch, rather than a desktop with a keyboard.
  virtual bool isPhone() const { return false; }
  // False when nothing is ever shown: the engine then skips the frame's layout and draw
  // list unless somebody asks for them.
  virtual bool drawsFrames() const { return true; }
};

// No window, no drawing, no sound; the window size is what the settings say.
class HeadlessPlatform : public Platform {
 public:
  bool PollEvents(Input&) override { return true; }
  int windowWidth() const override { return width_; }
  int windowHeight() const override { return height_; }
  void ApplySettings(const RenderSettings& settings) override {
    width_ = settings.screenWidth;
    height_ = settings.screenHeight;
  }
  void Draw(const DrawList*, const RenderSettings&, const UiSystem&) override {}
  AudioDevice& audio() override { return audio_; }
  bool drawsFrames() const override { return false; }

 private:
  int width_ = 1280;
  int height_ = 720;
  SilentAudioDevice audio_;
};

}  // namespace engine
