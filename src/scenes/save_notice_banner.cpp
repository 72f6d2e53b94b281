#include "scenes/save_notice_banner.h"

#include "game/save/save_notice.h"
#include "scenes/ui_kit.h"

namespace scenes {

void AddSaveNotice(engine::Scene& scene) {
  auto& canvas = MakeCanvas(scene, "SaveNoticeCanvas", 1000);
  auto& panel = MakePanel(scene, canvas, "SaveNoticePanel", At(0.5f, 0, 0, 44, 1180, 64), palette::kDanger);
  panel.GetComponent<engine::Image>()->raycastTarget = false;
  auto& label = MakeLabel(scene, panel, "SaveNoticeLabel", "", At(0.5f, 0.5f, 0, 0, 1150, 56), 22);
  // The top-left corner, above every screen's own buttons there.
  auto& badge = MakePanel(scene, canvas, "NotSavingBadge", At(0, 0, 30, 3, 132, 22), palette::kDanger);
  badge.GetComponent<engine::Image>()->raycastTarget = false;
  MakeLabel(scene, badge, "NotSavingLabel", game::SaveNotice::kBadgeText, At(0.5f, 0.5f, 0, 0, 128, 20), 14).bold =
      true;
  // Hidden until the notice has looked at the store, so nothing flashes by.
  panel.SetActive(false);
  badge.SetActive(false);
  auto& notice = scene.CreateObject("SaveNotice").AddComponent<game::SaveNotice>();
  notice.NoticePanel = &panel;
  notice.NoticeLabel = &label;
  notice.NotSavingBadge = &badge;
}

}  // namespace scenes
