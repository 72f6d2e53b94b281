/*
 * Simulates a rewarded advert as a small state machine driven by OnFrame: Idle, Loading, Ready,
 * Showing and back to Idle. Load picks the outcome at once but stores it in pending_, and OnFrame
 * delivers it when timer_ runs out. Show stops the game clock and builds the screen, whose buttons
 * lead through Skip or CloseAdvert to EndShow. Initialize has to come before Load, and a Load has
 * to succeed before Show.
 */
#include "kits/ads/rewarded_ad.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/widget.h"

namespace ads {
namespace {

engine::GameObject& Box(engine::Scene& scene, engine::GameObject& parent, const char* name, engine::Vec2 anchor,
                        engine::Vec2 offset, engine::Vec2 size, engine::Color color) {
  auto& object = scene.CreateObject(name, &parent);
  object.AddComponent<engine::Widget>().Place(anchor, offset, size);
  auto& image = object.AddComponent<engine::Image>();
  image.color = color;
  image.cornerRadius = 12;
  return object;
}

engine::Text& Label(engine::Scene& scene, engine::GameObject& parent, const char* name, const std::string& text,
                    float size) {
  auto& object = scene.CreateObject(name, &parent);
  object.AddComponent<engine::Widget>().Stretch();
  auto& label = object.AddComponent<engine::Text>();
  label.text = text;
  label.fontSize = size;
  return label;
}

}  // namespace

AdNetwork& AdNetwork::Of(engine::Engine& engine) { return engine.shared<AdNetwork>(); }

RewardedAd& RewardedAd::Instance(engine::Scene& scene) {
  if (engine::GameObject* object = scene.Find(kObjectName))
    if (auto* sdk = object->GetComponent<RewardedAd>()) return *sdk;
  auto& sdk = scene.CreateObject(kObjectName).AddComponent<RewardedAd>();
  sdk.networkUnits = LoadShippedAdConfig().units;
  return sdk;
}

// Drops a load in progress without a report and makes a ready advert unusable until the next Load,
// but lets a showing one run on. The test mode flag is ignored.
void RewardedAd::Initialize(const std::string& token, bool) {
  token_ = token;
  initialized_ = true;
  if (state_ != State::Showing) state_ = State::Idle;
  pending_ = nullptr;
}

void RewardedAd::SetAdResultListener(std::function<void(AdResult, const std::string&)> l) { onResult_ = std::move(l); }
void RewardedAd::SetLoadReadyListener(std::function<void(const std::string&, const std::string&)> l) {
  onReady_ = std::move(l);
}
void RewardedAd::SetLoadErrorListener(std::function<void(const std::string&, LoadError)> l) {
  onLoadError_ = std::move(l);
}
void RewardedAd::SetRewardReadyListener(std::function<void(const std::string&)> l) { onReward_ = std::move(l); }
void RewardedAd::SetTokenVerifyListener(std::function<void(bool)> l) { onVerify_ = std::move(l); }

// The pointer leads into networkUnits, so it must not be kept across a change to that vector.
const UnitConfig* RewardedAd::Unit(const std::string& code) const {
  for (const UnitConfig& unit : networkUnits)
    if (unit.code == code) return &unit;
  return nullptr;
}

// Ignored without a report while an advert shows. A second call during loading replaces pending_
// and restarts the timer, so only the last request is reported.
void RewardedAd::Load(const std::string& code) {
  if (state_ == State::Showing) return;
  state_ = State::Loading;
  code_ = code;
  // The first check that fails decides the report: a malformed token while offline gives
  // BadTokenUsed. The network state that counts is the one at this call, not the one when the
  // timer ends.
  if (!initialized_ || !IsUuid(token_)) {
    timer_ = kFailSeconds;
    pending_ = [this] {
      state_ = State::Idle;
      if (onResult_) onResult_(AdResult::BadTokenUsed, "");
    };
  } else if (!AdNetwork::Of(engine()).online) {
    timer_ = kFailSeconds;
    pending_ = [this, code] {
      state_ = State::Idle;
      if (onLoadError_) onLoadError_(code, LoadError::NoInternetAccess);
    };
  } else if (!Unit(code)) {
    timer_ = kFailSeconds;
    pending_ = [this, code] {
      state_ = State::Idle;
      if (onLoadError_) onLoadError_(code, LoadError::AdUnitNotFound);
    };
  } else {
    timer_ = kLoadSeconds;
    pending_ = [this, code] {
      // Set before the listener runs, so the listener may call Show straight away.
      state_ = State::Ready;
      // The first successful load gives "ad-1", the next "ad-2"; VerifyToken accepts only the
      // latest.
      adToken_ = "ad-" + std::to_string(++serial_);
      if (onReady_) onReady_(code, adToken_);
    };
  }
}

void RewardedAd::Show(const std::string& code) {
  // A refused call changes no state: asking for another code reports NoAdReady and leaves the
  // loaded advert ready.
  if (state_ != State::Ready || code != code_) {
    if (onResult_) onResult_(AdResult::NoAdReady, "");
    return;
  }
  state_ = State::Showing;
  timer_ = 0;
  engine::Time& clock = engine().time();
  pausedScale_ = clock.timeScale;
  clock.timeScale = 0;
  BuildScreen();
}

void RewardedAd::VerifyToken(const std::string& token) {
  if (onVerify_) onVerify_(!token.empty() && token == adToken_);
}

void RewardedAd::BuildScreen() {
  engine::Scene& s = scene();
  auto& canvas = s.CreateObject("RewardedAdScreen");
  canvas.AddComponent<engine::Canvas>().sortOrder = 1000;
  canvas.AddComponent<engine::Widget>().Stretch();
  canvas.AddComponent<engine::Image>().color = engine::Color::Rgb(0x0B0B12);
  auto& poster = Box(s, canvas, "AdvertPoster", {0.5f, 0.45f}, {}, {900, 420}, engine::Color::Rgb(0x6A3FD1));
  Label(s, poster, "AdvertTitle", "SPONSORED VIDEO", 64).bold = true;
  auto& clock = Box(s, canvas, "AdvertClock", {1, 0}, {-40, 40}, {90, 90}, engine::Color::Rgb(0x222233));
  countdown_ = &Label(s, clock, "AdvertCountdown", "", 44);
  auto& skip = Box(s, canvas, "AdvertSkip", {1, 1}, {-40, -40}, {220, 80}, engine::Color::Rgb(0x444455));
  Label(s, skip, "AdvertSkipLabel", "SKIP", 32);
  skip.AddComponent<engine::Button>().AddListener([this] { Skip(); });
  skip.SetActive(false);
  // Same anchor, offset and size as the clock, whose text OnFrame empties when this button
  // appears.
  auto& close = Box(s, canvas, "AdvertClose", {1, 0}, {-40, 40}, {90, 90}, engine::Color::Rgb(0xE0E0E0));
  Label(s, close, "AdvertCloseLabel", "X", 48).color = engine::Color::Rgb(0x111111);
  close.AddComponent<engine::Button>().AddListener([this] { CloseAdvert(); });
  close.SetActive(false);
  screen_ = &canvas;
  skip_ = &skip;
  close_ = &close;
}

void RewardedAd::OnFrame() {
  // Unscaled, because Show sets timeScale to 0 and the countdown must still run.
  const float dt = engine().time().unscaledDeltaTime;
  if (state_ == State::Loading && pending_) {
    timer_ -= dt;
    if (timer_ > 0) return;
    // Moved out and cleared first, so that a listener calling Load can store a new pending_
    // without it being wiped afterwards.
    auto report = std::move(pending_);
    pending_ = nullptr;
    report();
    return;
  }
  if (state_ != State::Showing) return;
  // While loading timer_ counts down, but here it counts up. At 4.2 seconds left is 0.8, shown as
  // "1"; at 5 the text is empty, the skip button hides and the close button shows.
  timer_ += dt;
  const float left = std::max(0.0f, kAdvertSeconds - timer_);
  if (countdown_) countdown_->text = left > 0 ? std::to_string(static_cast<int>(std::ceil(left))) : "";
  if (skip_) skip_->SetActive(timer_ >= kSkipAfter && left > 0);
  if (close_) close_->SetActive(left <= 0);
}

void RewardedAd::Skip() {
  if (state_ == State::Showing && timer_ < kAdvertSeconds) EndShow(false);
}

void RewardedAd::CloseAdvert() {
  if (state_ == State::Showing && timer_ >= kAdvertSeconds) EndShow(true);
}

// Reward and token are copied and Finish runs before the listeners, so a listener may start the
// next Load, and it finds the clock restored.
void RewardedAd::EndShow(bool full) {
  const UnitConfig* unit = Unit(code_);
  const std::string reward = unit ? unit->reward : "";
  const std::string token = adToken_;
  Finish();
  if (onResult_) onResult_(full ? AdResult::VideoClosedAfterFullView : AdResult::SkippedAndClosed, token);
  if (full && onReward_) onReward_(reward);
}

void RewardedAd::Finish() {
  state_ = State::Idle;
  if (screen_) scene().Destroy(*screen_);
  screen_ = skip_ = close_ = nullptr;
  countdown_ = nullptr;
  // Goes back to the scale that Show saved, which need not be 1.
  engine().time().timeScale = pausedScale_;
}

void RewardedAd::Describe(engine::Fields& fields) const {
  // Indexed by the State value, so the names must keep the enum's order.
  static constexpr const char* kStates[] = {"idle", "loading", "ready", "showing"};
  fields.Add("state", kStates[static_cast<int>(state_)]);
  fields.Add("online", AdNetwork::Of(engine()).online);
  fields.Add("initialized", initialized_);
}

}  // namespace ads
