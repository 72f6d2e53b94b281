#pragma once
// Rewarded adverts: an advert button asks for a unit by name; the SDK loads the advert
// and it is shown as soon as it is ready. A reward of "800" pays 800 coins, and after
// any reward the offer hides until the next level start ("AD" = 1). Every outcome shows
// the message panel with its text; an outcome that comes in while a panel that holds the
// game is open (the station, the job board...) waits for it to close, so that two dialogs
// never lie over each other.
#include <optional>
#include <string>
#include <vector>

#include "engine/ref.h"
#include "engine/ui/text.h"
#include "game/save/scrambled_prefs.h"
#include "kits/ads/rewarded_ad.h"

namespace game {

struct AdUnit {
  std::string name;
  std::string code;
};

class Controller : public engine::Component {
 public:
  static constexpr int32_t kRewardCoins = 800;
  static constexpr const char* kRewardText = "800";
  static constexpr const char* kRewardPaidMessage = "! k{ qÄnH» Iµ{ ¾M ·I«ÄHn °ö ¾§w 800 nHk£¶";
  static constexpr const char* kNoInternetMessage = "! SºoT¹ÄH ¾M ÂwoTwj ÁIõi";
  static constexpr const char* kNoAdvertMessage = "! jnHkº j¼]» o†Ie ÏIe nj úÃ±LU";
  static constexpr const char* kFailedMessage = "! SºoT¹ÄH ¾M ÏI~UH nj Iõi";

  engine::Ref<ScrambledPrefs> prefs;
  engine::Ref<engine::GameObject> AD;
  engine::Ref<engine::GameObject> AdMsg;
  std::vector<AdUnit> units;
  engine::Ref<engine::Text> message;
  std::vector<engine::Ref<engine::GameObject>> PausingPanels;
  std::string verifyToken;
  std::string TOKEN;  // the application token the network issued
  bool TEST_MODE = false;

  void LoadAdByUnits(const std::string& unitName);
  void LoadAdByUnit(const std::string& unitCode);
  void VerifyToken();
  void GetAdSdkVersion() {}
  std::optional<std::string> GetUnitCode(const std::string& unitName) const;

 protected:
  void OnCreated() override;
  void OnFrame() override;

 private:
  ads::RewardedAd& sdk();
  void OnAdResult(ads::AdResult result);
  void OnLoadReady(const std::string& code, const std::string& token);
  void OnLoadError(ads::LoadError error);
  void OnRewardReady(const std::string& reward);
  void ShowMessage(const char* text);
  bool APanelHoldsTheGame() const;

  bool messageWaiting_ = false;
};

}  // namespace game
