/*
 * Switches between driving and the full map by toggling three objects together with the time
 * scale. The button reaches Active through a listener.
 */
#include "game/map/show_big_map.h"

#include "engine/engine.h"

namespace game {

void ShowBigMap::OnCreated() {
  if (OpenBigMap) OpenBigMap->AddListener([this] { Active(); });
}

void ShowBigMap::OnFrame() {
  // Polled, so the button follows the panels without being told.
  if (OpenBigMap) OpenBigMap->interactable = !PanelShown();
}

bool ShowBigMap::PanelShown() const {
  for (const auto& panel : PausingPanels)
    if (panel && panel->activeInHierarchy()) return true;
  return false;
}

void ShowBigMap::Active() {
  // Holds for callers other than the button too.
  if (PanelShown()) return;
  engine().time().timeScale = 0;
  if (BigMapCamera) BigMapCamera->SetActive(true);
  if (DriveCamera) DriveCamera->SetActive(false);
  if (UI) UI->SetActive(false);
}

void ShowBigMap::DeActive() {
  engine().time().timeScale = 1;
  if (BigMapCamera) BigMapCamera->SetActive(false);
  if (DriveCamera) DriveCamera->SetActive(true);
  if (UI) UI->SetActive(true);
}

}  // namespace game
