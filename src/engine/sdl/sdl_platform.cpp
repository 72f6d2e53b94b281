#include "engine/sdl/sdl_platform.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <set>
#include <utility>

#include "engine/input.h"
#include "engine/log.h"
#include "engine/gl/gl.h"
#include "engine/gl/gl_renderer.h"
#include "engine/gl/png_writer.h"

#if __has_include("engine/sdl/sdl_audio_device.h")
#include "engine/sdl/sdl_audio_device.h"
#define KAMION_SDL_AUDIO 1
#endif

namespace engine {
namespace {

constexpr float kStickDeadZone = 0.18f;

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

float StickValue(Sint16 raw) {
  float v = raw < 0 ? raw / 32768.0f : raw / 32767.0f;
  if (std::fabs(v) < kStickDeadZone) return 0;
  // Rescale so the value starts at 0 just outside the dead zone.
  return std::copysign((std::fabs(v) - kStickDeadZone) / (1 - kStickDeadZone), v);
}

class SdlPlatform final : public Platform {
 public:
  SdlPlatform() = default;
  ~SdlPlatform() override;

  bool Open(const SdlPlatformOptions& options, std::string* error);

  bool PollEvents(Input& input) override;
  // The drawn picture's size in pixels (the settings' screen size); input positions are
  // given in the same pixels.
  int windowWidth() const override { return pixelWidth_; }
  int windowHeight() const override { return pixelHeight_; }
  void ApplySettings(const RenderSettings& settings) override;
  void Draw(const DrawList* list, const RenderSettings& settings, const UiSystem& ui) override;
  RenderStats renderStats() const override { return renderer_.stats(); }
  bool preparesDrawing() const override { return rendererReady_; }
  void PrepareMesh(const std::shared_ptr<Mesh>& mesh) override {
    MakeCurrent();
    renderer_.scene().Prepare(mesh);
  }
  void PrepareTexture(const std::shared_ptr<Texture>& texture) override {
    MakeCurrent();
    renderer_.scene().Prepare(texture);
  }
  bool PrepareLook(const std::shared_ptr<Mesh>& mesh, const Material& material,
                   const std::shared_ptr<Texture>& environment) override {
    MakeCurrent();
    return renderer_.scene().PrepareLook(mesh, material, environment);
  }
  AudioDevice& audio() override { return audio_ ? *audio_ : silent_; }
  bool SaveScreenshot(const std::string& path) override;
  bool TakeBackgroundNotice() override { return std::exchange(backgrounded_, false); }
  bool isPhone() const override {
    const std::string system = SDL_GetPlatform();
    return system == "Android" || system == "iOS";
  }

  bool ReadFrame(std::vector<uint8_t>& rgba, int& width, int& height) {
    MakeCurrent();
    CompleteFrame();
    // A window's framebuffer holds nothing certain once it is swapped: a frame that went
    // there is drawn again, unchanged, into the renderer's own.
    if (!options_.offscreen && renderer_.drewIntoWindow() && last_.ui)
      renderer_.Render(last_.list, last_.settings, *last_.ui, pixelWidth_, pixelHeight_);
    return renderer_.ReadPixels(rgba, width, height);
  }

 private:
  void RefreshSize();
  // Finishes the frame drawn last (see Draw), shows it and starts the driver on it.
  void CompleteFrame();
  void MakeCurrent() {
    if (context_ && SDL_GL_GetCurrentContext() != context_) SDL_GL_MakeCurrent(window_, context_);
  }
  Vec2 ToPixels(float x, float y) const { return {x * pointScaleX_, y * pointScaleY_}; }
  void PressKey(Input& input, const std::string& key, bool down);
  void ReleaseAllKeys(Input& input);
  int TouchId(SDL_FingerID finger, bool create);
  void OpenController(int deviceIndex);
  void UpdateAxes(Input& input);
  float TiltFrom(const float data[3]) const;

  SdlPlatformOptions options_;
  std::vector<Uint32> initialised_;  // the subsystems started, in order
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  GlRenderer renderer_;
  bool rendererReady_ = false;
  GLsync frameInFlight_ = nullptr;  // the measured frame the driver may still be drawing
  struct LastFrame {  // what the last frame drew (the engine's own list and UI)
    const DrawList* list = nullptr;
    RenderSettings settings;
    const UiSystem* ui = nullptr;
  } last_;
  static constexpr GLuint64 kFrameWaitNs = 1'000'000'000;
  int pixelWidth_ = 0, pixelHeight_ = 0;
  float pointScaleX_ = 1, pointScaleY_ = 1;
  bool closed_ = false;
  bool backgrounded_ = false;  // the app went to the background since the engine last asked

  // What ApplySettings last put into effect: the drawn size and full screen.
  int appliedWidth_ = 0, appliedHeight_ = 0;
  bool appliedFullScreen_ = false;
  int windowedWidth_ = 0, windowedHeight_ = 0;  // the window's size before full screen

  std::set<std::string> heldKeys_;
  float mouseDX_ = 0, mouseDY_ = 0, wheel_ = 0;
  std::map<SDL_FingerID, int> touchIds_;
  std::map<SDL_JoystickID, SDL_GameController*> controllers_;
  float stickX_ = 0, stickY_ = 0, triggerL_ = 0, triggerR_ = 0;
  SDL_Sensor* accelerometer_ = nullptr;
  bool tiltKnown_ = false;
  float tilt_ = 0;

  SilentAudioDevice silent_;
  std::unique_ptr<AudioDevice> audio_;
};

SdlPlatform::~SdlPlatform() {
  audio_.reset();
  if (context_) {
    MakeCurrent();
    if (frameInFlight_) glDeleteSync(frameInFlight_);
    if (rendererReady_) renderer_.Release();
    SDL_GL_DeleteContext(context_);
  }
  for (auto& [_, c] : controllers_) SDL_GameControllerClose(c);
  if (accelerometer_) SDL_SensorClose(accelerometer_);
  if (window_) SDL_DestroyWindow(window_);
  // Each subsystem once for each time it was started, last first, so SDL's counts match.
  for (auto it = initialised_.rbegin(); it != initialised_.rend(); ++it) SDL_QuitSubSystem(*it);
}

bool SdlPlatform::Open(const SdlPlatformOptions& options, std::string* error) {
  options_ = options;
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  if (options.width <= 0 || options.height <= 0) return fail("window size must be positive");

  // The offscreen driver draws through EGL without any display server (Mesa's software
  // renderer when there is no GPU). Otherwise SDL picks the platform's own driver.
  if (options.offscreen) {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    // An offscreen window never has the focus, which would mute the controllers.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  } else {
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  }
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // taps arrive once, as touches
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");

  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail(std::string("no video device: ") + SDL_GetError());
  initialised_.push_back(SDL_INIT_VIDEO);
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (!options.offscreen && (driver == "offscreen" || driver == "dummy")) {
    // SDL falls back on these without a display; a window nobody can see is no window.
    return fail("no display to open a window on (SDL found only its " + driver +
                " video driver; ask for an offscreen platform to draw without one)");
  }
  // Controllers and sensors are welcome but not needed.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) initialised_.push_back(SDL_INIT_GAMECONTROLLER);
  if (SDL_InitSubSystem(SDL_INIT_SENSOR) == 0) initialised_.push_back(SDL_INIT_SENSOR);

  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // the frame is drawn offscreen, then copied
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE;
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                             options.height, flags);
  if (!window_) return fail(std::string("no window: ") + SDL_GetError());
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) return fail(std::string("no OpenGL ES 3.0 context: ") + SDL_GetError());
  SDL_GL_MakeCurrent(window_, context_);
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  int major = 0;
  if (!version || std::sscanf(version, "OpenGL ES %d", &major) != 1 || major < 3)
    return fail(std::string("no OpenGL ES 3.0 context (got ") + (version ? version : "nothing") + ")");
  LogInfo(std::string("video: ") + SDL_GetCurrentVideoDriver() + ", " + version + ", " + (renderer ? renderer : "?"));
  SDL_GL_SetSwapInterval(options.vsync && !options.offscreen ? 1 : 0);

  std::string why;
  if (!renderer_.Init(&why)) return fail("renderer: " + why);
  rendererReady_ = true;

  appliedWidth_ = options.width;
  appliedHeight_ = options.height;
  RefreshSize();

  if (std::count(initialised_.begin(), initialised_.end(), SDL_INIT_SENSOR)) {
    for (int i = 0; i < SDL_NumSensors(); ++i) {
      if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) continue;
      accelerometer_ = SDL_SensorOpen(i);
      if (accelerometer_) break;
    }
  }

#ifdef KAMION_SDL_AUDIO
  audio_ = CreateSdlAudioDevice();
  if (!audio_) LogWarning("no sound device; the game runs silent");
#endif
  return true;
}

void SdlPlatform::RefreshSize() {
  CompleteFrame();  // at the size it was drawn at
  int w = 0, h = 0, pw = 0, ph = 0;
  SDL_GetWindowSize(window_, &w, &h);
  SDL_GL_GetDrawableSize(window_, &pw, &ph);
  if (pw <= 0 || ph <= 0) {
    pw = w;
    ph = h;
  }
  pixelWidth_ = appliedWidth_ > 0 ? appliedWidth_ : pw;
  pixelHeight_ = appliedHeight_ > 0 ? appliedHeight_ : ph;
  // Window points to pixels of the drawn picture.
  pointScaleX_ = w > 0 ? static_cast<float>(pixelWidth_) / static_cast<float>(w) : 1.0f;
  pointScaleY_ = h > 0 ? static_cast<float>(pixelHeight_) / static_cast<float>(h) : 1.0f;
}

void SdlPlatform::PressKey(Input& input, const std::string& key, bool down) {
  if (key.empty()) return;
  if (down) {
    heldKeys_.insert(key);
  } else {
    heldKeys_.erase(key);
  }
  input.SetKey(key, down);
}

void SdlPlatform::ReleaseAllKeys(Input& input) {
  for (const std::string& key : std::set<std::string>(heldKeys_)) input.SetKey(key, false);
  heldKeys_.clear();
  for (int b = 0; b < 3; ++b)
    if (input.GetMouseButton(b)) input.SetMouseButton(b, false);
}

int SdlPlatform::TouchId(SDL_FingerID finger, bool create) {
  auto it = touchIds_.find(finger);
  if (it != touchIds_.end()) return it->second;
  if (!create) return -1;
  // The lowest id no finger holds, as phones number their touches.
  int id = 0;
  while (std::any_of(touchIds_.begin(), touchIds_.end(), [id](const auto& kv) { return kv.second == id; })) ++id;
  touchIds_[finger] = id;
  return id;
}

void SdlPlatform::OpenController(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  if (controllers_.count(id)) return;
  if (SDL_GameController* c = SDL_GameControllerOpen(deviceIndex)) {
    controllers_[id] = c;
    const char* name = SDL_GameControllerName(c);
    LogInfo(std::string("game controller connected: ") + (name ? name : "unnamed"));
  }
}

float SdlPlatform::TiltFrom(const float data[3]) const {
  // SDL reports the device's own axes (portrait: +X right, +Y up) in m/s^2, reading +g
  // upwards at rest. Turn that into gravity along the screen's horizontal.
  int display = SDL_GetWindowDisplayIndex(window_);
  SDL_DisplayOrientation o = SDL_GetDisplayOrientation(display < 0 ? 0 : display);
  float g;
  switch (o) {
    case SDL_ORIENTATION_LANDSCAPE: g = data[1]; break;
    case SDL_ORIENTATION_LANDSCAPE_FLIPPED: g = -data[1]; break;
    case SDL_ORIENTATION_PORTRAIT_FLIPPED: g = data[0]; break;
    case SDL_ORIENTATION_PORTRAIT: g = -data[0]; break;
    default: g = pixelWidth_ >= pixelHeight_ ? data[1] : -data[0]; break;
  }
  return std::clamp(g / SDL_STANDARD_GRAVITY, -1.0f, 1.0f);
}

void SdlPlatform::UpdateAxes(Input& input) {
  auto held = [&](const char* key) { return heldKeys_.count(key) != 0; };
  float h = (held("right") || held("d") || held("joy_dpright") ? 1.0f : 0.0f) -
            (held("left") || held("a") || held("joy_dpleft") ? 1.0f : 0.0f);
  float v = (held("up") || held("w") || held("joy_dpup") ? 1.0f : 0.0f) -
            (held("down") || held("s") || held("joy_dpdown") ? 1.0f : 0.0f);
  if (h == 0) h = stickX_;
  if (v == 0) v = stickY_;
  input.SetAxis("Horizontal", h);
  input.SetAxis("Vertical", v);
  input.SetAxis("Mouse X", mouseDX_);
  input.SetAxis("Mouse Y", mouseDY_);
  input.SetAxis("Mouse ScrollWheel", wheel_);
  if (!controllers_.empty() || triggerL_ != 0 || triggerR_ != 0) {
    input.SetAxis("Trigger Left", triggerL_);
    input.SetAxis("Trigger Right", triggerR_);
    input.SetAxis("Stick X", stickX_);
    input.SetAxis("Stick Y", stickY_);
  }
  if (tiltKnown_) input.SetAxis("Tilt", tilt_);
}

bool SdlPlatform::PollEvents(Input& input) {
  mouseDX_ = mouseDY_ = wheel_ = 0;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
      case SDL_APP_TERMINATING:
        closed_ = true;
        break;
      case SDL_APP_WILLENTERBACKGROUND:
      case SDL_APP_DIDENTERBACKGROUND:
        backgrounded_ = true;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) closed_ = true;
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)
          RefreshSize();
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseAllKeys(input);
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        if (e.key.repeat) break;
        const bool down = e.type == SDL_KEYDOWN;
        std::string name = e.key.keysym.sym == SDLK_AC_BACK ? "escape" : Lower(SDL_GetKeyName(e.key.keysym.sym));
        PressKey(input, name, down);
        break;
      }
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        input.SetMousePosition(ToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        mouseDX_ += static_cast<float>(e.motion.xrel) * pointScaleX_;
        mouseDY_ += static_cast<float>(e.motion.yrel) * pointScaleY_;
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        int button = e.button.button == SDL_BUTTON_LEFT    ? 0
                     : e.button.button == SDL_BUTTON_RIGHT ? 1
                     : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                           : -1;
        if (button < 0) break;
        input.SetMousePosition(ToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        input.SetMouseButton(button, e.type == SDL_MOUSEBUTTONDOWN);
        break;
      }
      case SDL_MOUSEWHEEL:
        if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
        wheel_ += e.wheel.preciseY;
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;  // touches SDL made from the mouse
        Vec2 p{e.tfinger.x * static_cast<float>(pixelWidth_), e.tfinger.y * static_cast<float>(pixelHeight_)};
        if (e.type == SDL_FINGERDOWN) {
          input.SetTouch(TouchId(e.tfinger.fingerId, true), p, TouchPhase::Began);
        } else if (e.type == SDL_FINGERMOTION) {
          int id = TouchId(e.tfinger.fingerId, false);
          if (id >= 0) input.SetTouch(id, p, TouchPhase::Moved);
        } else {
          int id = TouchId(e.tfinger.fingerId, false);
          if (id >= 0) input.SetTouch(id, p, TouchPhase::Ended);
          touchIds_.erase(e.tfinger.fingerId);
        }
        break;
      }
      case SDL_CONTROLLERDEVICEADDED:
        OpenController(e.cdevice.which);
        break;
      case SDL_CONTROLLERDEVICEREMOVED: {
        auto it = controllers_.find(e.cdevice.which);
        if (it != controllers_.end()) {
          SDL_GameControllerClose(it->second);
          controllers_.erase(it);
          stickX_ = stickY_ = triggerL_ = triggerR_ = 0;
          for (const std::string& key : std::set<std::string>(heldKeys_))
            if (key.rfind("joy_", 0) == 0) PressKey(input, key, false);
        }
        break;
      }
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP: {
        const char* name = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(e.cbutton.button));
        if (name) PressKey(input, "joy_" + Lower(name), e.type == SDL_CONTROLLERBUTTONDOWN);
        break;
      }
      case SDL_CONTROLLERAXISMOTION:
        switch (e.caxis.axis) {
          case SDL_CONTROLLER_AXIS_LEFTX: stickX_ = StickValue(e.caxis.value); break;
          case SDL_CONTROLLER_AXIS_LEFTY: stickY_ = -StickValue(e.caxis.value); break;  // SDL's y points down
          case SDL_CONTROLLER_AXIS_TRIGGERLEFT: triggerL_ = std::max(0.0f, e.caxis.value / 32767.0f); break;
          case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: triggerR_ = std::max(0.0f, e.caxis.value / 32767.0f); break;
          default: break;
        }
        break;
      case SDL_SENSORUPDATE:
        if (accelerometer_ && e.sensor.which == SDL_SensorGetInstanceID(accelerometer_)) {
          tilt_ = TiltFrom(e.sensor.data);
          tiltKnown_ = true;
        }
        break;
      default:
        break;
    }
  }
  UpdateAxes(input);
  return !closed_;
}

void SdlPlatform::ApplySettings(const RenderSettings& settings) {
  bool changed = false;
  // Offscreen there is no screen to fill: the driver's stand-in desktop (1024 x 768)
  // would only make every frame a stretched copy. The window keeps the picture's size.
  if (settings.fullScreen != appliedFullScreen_ && !options_.offscreen) {
    if (settings.fullScreen) SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
    if (SDL_SetWindowFullscreen(window_, settings.fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
      LogWarning(std::string("full screen switch failed: ") + SDL_GetError());
    // Back from full screen: the window the player had (not every driver restores it).
    if (!settings.fullScreen && windowedWidth_ > 0) SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
    appliedFullScreen_ = settings.fullScreen;
    changed = true;
  }
  // The screen size is the size the picture is drawn at; the window keeps its own size
  // and shows the picture scaled to fill it.
  if ((settings.screenWidth != appliedWidth_ || settings.screenHeight != appliedHeight_) && settings.screenWidth > 0 &&
      settings.screenHeight > 0) {
    appliedWidth_ = settings.screenWidth;
    appliedHeight_ = settings.screenHeight;
    changed = true;
  }
  if (changed) RefreshSize();
}

void SdlPlatform::Draw(const DrawList* list, const RenderSettings& settings, const UiSystem& ui) {
  MakeCurrent();
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  // Straight into the window's framebuffer when it has the frame's size, sparing a
  // full-screen copy. Offscreen its surface is never swapped and keeps the frame for
  // screenshots; a window's is redrawn for one (ReadFrame).
  const bool intoWindow = w == pixelWidth_ && h == pixelHeight_;
  // The last frame's second half first; this one's waits for the next frame, so that the
  // game works out that frame while the driver draws this one's view (see GlRenderer).
  CompleteFrame();
  renderer_.Begin(list, settings, ui, pixelWidth_, pixelHeight_, intoWindow);
  last_ = {list, settings, &ui};
}

void SdlPlatform::CompleteFrame() {
  if (!renderer_.finishDue()) return;
  MakeCurrent();
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  renderer_.Present(0, w, h);  // finishes it first
  if (!options_.offscreen) SDL_GL_SwapWindow(window_);  // offscreen nobody looks
  // One frame in flight, as a swap chain keeps it: the driver finishes this frame while
  // the game works out the next one, and the frame before this one must be done.
  GLsync drawn = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  glFlush();
  if (frameInFlight_) {
    glClientWaitSync(frameInFlight_, 0, kFrameWaitNs);
    glDeleteSync(frameInFlight_);
  }
  frameInFlight_ = drawn;
}

bool SdlPlatform::SaveScreenshot(const std::string& path) {
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  if (!ReadFrame(rgba, w, h)) return false;
  if (!WritePng(path, w, h, rgba)) {
    LogError("cannot write screenshot " + path);
    return false;
  }
  return true;
}

}  // namespace

std::unique_ptr<Platform> CreateSdlPlatform(const SdlPlatformOptions& options, std::string* error) {
  auto platform = std::make_unique<SdlPlatform>();
  std::string why;
  if (!platform->Open(options, &why)) {
    if (error) *error = why;
    LogError("SDL platform: " + why);
    return nullptr;
  }
  return platform;
}

bool ReadLastFrame(Platform& platform, std::vector<uint8_t>* rgba, int* width, int* height) {
  auto* sdl = dynamic_cast<SdlPlatform*>(&platform);
  if (!sdl || !rgba) return false;
  int w = 0, h = 0;
  if (!sdl->ReadFrame(*rgba, w, h)) return false;
  if (width) *width = w;
  if (height) *height = h;
  return true;
}

}  // namespace engine
