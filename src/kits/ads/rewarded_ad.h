#pragma once
// Our stand-in for the rewarded-advertising SDK, behaving like the network's own: the
// game initialises it with its application token, loads an advert by unit code (ready
// after a short wait, or a load error), then shows it full screen: a countdown, a skip
// button after a while, a close button at the end. It reports through listeners, each
// set replacing the last:
//   load:  load-ready (code, token) or load-error (code, error);
//   show:  for a full view the advert result (video closed after full view, token) and
//          then the reward (the unit's reward text); for a skip only the result.
// A malformed token makes a load end in the result "bad token used". The network is
// online unless switched off (AdNetwork: the kit's one for the run, like the phone's
// connection); offline, loads fail with "no internet access". While an advert shows,
// the game is held still, as the platform does when the advert covers the app.
#include <functional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"
#include "kits/ads/ad_config.h"

namespace engine {
class Engine;
class Scene;
class Text;
}  // namespace engine

namespace ads {

enum class AdResult {
  NoInternetAccess, BadTokenUsed, NoAdReady, InternalError, TokenExpired, AdClicked, ImageAdClosed,
  VideoClosedAfterFullView, VideoClosedDuringView, SkippedAndClicked, SkippedAndClosed
};
enum class LoadError {
  NoInternetAccess, AppNotFound, AdUnitDisabled, AdUnitNotFound, AdUnitNotReady, InternalError, NoAdReady
};

// The advert network as the phone reaches it; the engine holds the kit's one.
struct AdNetwork {
  bool online = true;
  static AdNetwork& Of(engine::Engine& engine);
};

class RewardedAd : public engine::Component {
 public:
  static constexpr const char* kObjectName = "RewardedAd";
  static constexpr float kLoadSeconds = 1.0f;    // real seconds until an advert is ready
  static constexpr float kFailSeconds = 0.3f;    // until a failed load is reported
  static constexpr float kAdvertSeconds = 5.0f;  // the countdown of a full view
  static constexpr float kSkipAfter = 2.0f;      // the skip button shows after this

  // The scene's SDK instance, made on first use.
  static RewardedAd& Instance(engine::Scene& scene);

  // The network's side: the units it knows (code and reward). Read from the shipped
  // settings when the instance is made.
  std::vector<UnitConfig> networkUnits;

  void Initialize(const std::string& token, bool testMode);
  void SetAdResultListener(std::function<void(AdResult, const std::string& token)> listener);
  void SetLoadReadyListener(std::function<void(const std::string& code, const std::string& token)> listener);
  void SetLoadErrorListener(std::function<void(const std::string& code, LoadError)> listener);
  void SetRewardReadyListener(std::function<void(const std::string& reward)> listener);
  void SetTokenVerifyListener(std::function<void(bool valid)> listener);
  void Load(const std::string& code);
  void Show(const std::string& code);
  void VerifyToken(const std::string& token);

  // The advert on screen: skip it, or close it once the countdown is over.
  void Skip();
  void CloseAdvert();
  bool showing() const { return state_ == State::Showing; }

  void Describe(engine::Fields& fields) const override;

 protected:
  void OnFrame() override;

 private:
  enum class State { Idle, Loading, Ready, Showing };
  const UnitConfig* Unit(const std::string& code) const;
  void BuildScreen();
  void EndShow(bool full);
  void Finish();

  std::string token_;
  bool initialized_ = false;
  State state_ = State::Idle;
  std::string code_;
  std::string adToken_;
  float timer_ = 0;
  int serial_ = 0;
  float pausedScale_ = 1;
  std::function<void()> pending_;  // the report due when timer_ runs out while loading

  std::function<void(AdResult, const std::string&)> onResult_;
  std::function<void(const std::string&, const std::string&)> onReady_;
  std::function<void(const std::string&, LoadError)> onLoadError_;
  std::function<void(const std::string&)> onReward_;
  std::function<void(bool)> onVerify_;

  engine::Ref<engine::GameObject> screen_, skip_, close_;
  engine::Ref<engine::Text> countdown_;
};

}  // namespace ads
