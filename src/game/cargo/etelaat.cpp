/*
 * Copies each label text separately, skipping a pair when either side is not linked.
 */
#include "game/cargo/etelaat.h"

namespace game {

void Etelaat::OnBeforeDraw() {
  if (!Menu) return;
  if (Neshan && Menu->Neshan) Neshan->text = Menu->Neshan->text;
  if (NeshanFarsi && Menu->NeshanFarsi) NeshanFarsi->text = Menu->NeshanFarsi->text;
}

}  // namespace game
