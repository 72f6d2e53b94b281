/*
 * Takes a rewarded advert from request to payout. LoadAdByUnits looks up a unit's code,
 * LoadAdByUnit sets the listeners and loads, and OnLoadReady shows the advert. Outcomes go through
 * ShowMessage, which marks a message as waiting until OnFrame finds no pausing panel open.
 */
#include "game/rewards/controller.h"

#include "engine/game_object.h"
#include "game/save/coins.h"
#include "game/save/save_keys.h"

namespace game {

ads::RewardedAd& Controller::sdk() { return ads::RewardedAd::Instance(scene()); }

void Controller::OnCreated() {
  sdk().Initialize(TOKEN, false);
  if (AD) AD->SetActive(prefs->LoadInt(keys::kAdvertPaid) == 0);
}

std::optional<std::string> Controller::GetUnitCode(const std::string& unitName) const {
  for (const AdUnit& unit : units) {
    if (unit.name != unitName) continue;
    // The first unit of that name decides: an empty code counts as not found, and later entries
    // are not tried.
    if (unit.code.empty()) return std::nullopt;
    return unit.code;
  }
  return std::nullopt;
}

void Controller::LoadAdByUnits(const std::string& unitName) {
  if (auto code = GetUnitCode(unitName)) LoadAdByUnit(*code);
}

void Controller::LoadAdByUnit(const std::string& unitCode) {
  ads::RewardedAd& ads = sdk();
  // The listeners are set before Load, so an outcome reported during that call already finds them.
  ads.SetAdResultListener([this](ads::AdResult result, const std::string&) { OnAdResult(result); });
  ads.SetLoadReadyListener([this](const std::string& code, const std::string& token) { OnLoadReady(code, token); });
  ads.SetLoadErrorListener([this](const std::string&, ads::LoadError error) { OnLoadError(error); });
  ads.SetRewardReadyListener([this](const std::string& reward) { OnRewardReady(reward); });
  ads.Load(unitCode);
}

void Controller::VerifyToken() {
  sdk().SetTokenVerifyListener([](bool) {});
  sdk().VerifyToken(verifyToken);
}

void Controller::OnLoadReady(const std::string& code, const std::string& token) {
  if (message) verifyToken = token;
  sdk().Show(code);
}

void Controller::OnRewardReady(const std::string& reward) {
  // Coins come before the flag: if AddCoins returns false, the offer stays and kAdvertPaid is not
  // written.
  if (reward == kRewardText && !AddCoins(*prefs, kRewardCoins)) return;
  ShowMessage(kRewardPaidMessage);
  if (AD) AD->SetActive(false);
  prefs->SaveInt(keys::kAdvertPaid, 1);
}

void Controller::OnAdResult(ads::AdResult result) {
  switch (result) {
    case ads::AdResult::NoInternetAccess: ShowMessage(kNoInternetMessage); break;
    case ads::AdResult::NoAdReady: ShowMessage(kNoAdvertMessage); break;
    default: ShowMessage(kFailedMessage); break;
  }
  sdk().Initialize(TOKEN, false);
}

void Controller::OnLoadError(ads::LoadError error) {
  switch (error) {
    case ads::LoadError::NoInternetAccess: ShowMessage(kNoInternetMessage); break;
    case ads::LoadError::NoAdReady: ShowMessage(kNoAdvertMessage); break;
    default: ShowMessage(kFailedMessage); break;
  }
  sdk().Initialize(TOKEN, false);
}

void Controller::ShowMessage(const char* text) {
  if (message) message->text = text;
  // One flag and one text: a second outcome that arrives during the wait replaces the first. The
  // direct OnFrame call opens the panel at once when nothing holds it back.
  messageWaiting_ = true;
  OnFrame();
}

void Controller::OnFrame() {
  if (!messageWaiting_ || APanelHoldsTheGame()) return;
  messageWaiting_ = false;
  if (AdMsg) AdMsg->SetActive(true);
}

bool Controller::APanelHoldsTheGame() const {
  for (const auto& panel : PausingPanels)
    if (panel && panel->activeInHierarchy()) return true;
  return false;
}

}  // namespace game
