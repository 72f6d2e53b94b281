/*
 * Builds a hidden-tap banner near the top of the screen and gives its panel and label to a
 * SaveNotice component.
 */
#include "scenes/save_notice_banner.h"

#include "game/save/save_notice.h"
#include "scenes/ui_kit.h"

namespace scenes {

void AddSaveNotice(engine::Scene& scene) {
  auto& canvas = MakeCanvas(scene, "SaveNoticeCanvas", 1000);
  auto& panel = MakePanel(scene, canvas, "SaveNoticePanel", At(0.5f, 0, 0, 44, 1180, 64), palette::kDanger);
  panel.GetComponent<engine::Image>()->raycastTarget = false;
  auto& label = MakeLabel(scene, panel, "SaveNoticeLabel", "", At(0.5f, 0.5f, 0, 0, 1150, 56), 22);
  // On its own object, so hiding the panel leaves the component active.
  auto& notice = scene.CreateObject("SaveNotice").AddComponent<game::SaveNotice>();
  notice.NoticePanel = &panel;
  notice.NoticeLabel = &label;
}

}  // namespace scenes
