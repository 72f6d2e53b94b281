/*
 * The buttons share index and textBlink: Next and Prev move the index and play through
 * PlayCurrent, which also ends the blinking that Stop began.
 */
#include "game/frontend/radio.h"

#include <string>

#include "engine/game_object.h"
#include "engine/log.h"

namespace game {

void Zapt::OnCreated() {
  Play->AddListener([this] { PlayCurrent(); });
  Stop->AddListener([this] {
    MusicName->text = kStudioCredit;
    Radio->Pause();
    textBlink = true;
    StartSequence(Flash());
  });
  Next->AddListener([this] {
    index = index < kLastTrack ? index + 1 : kLastTrack;
    PlayCurrent();
  });
  Prev->AddListener([this] {
    index = index > 0 ? index - 1 : 0;
    PlayCurrent();
  });
}

void Zapt::PlayCurrent() {
  // Musics may be shorter than kLastTrack allows: with 4 tracks, index 4 passes the button's limit
  // and is stopped here.
  if (index < 0 || static_cast<std::size_t>(index) >= Musics.size()) {
    engine::LogWarning("the radio has no track " + std::to_string(index));
    return;
  }
  const auto& clip = Musics[static_cast<std::size_t>(index)];
  Radio->SetClip(clip);
  MusicName->text = clip ? clip->name : "";
  Radio->Play();
  textBlink = false;
}

engine::Sequence Zapt::Flash() {
  // The flag is tested after a full blink, so the loop leaves the label visible.
  while (textBlink) {
    MusicName->gameObject().SetActive(false);
    co_await engine::Wait{0.5};
    MusicName->gameObject().SetActive(true);
    co_await engine::Wait{0.5};
  }
}

}  // namespace game
