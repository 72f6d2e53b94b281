#pragma once
// The in-car radio: six tracks, play, stop (the display flashes the studio's name),
// next and previous without wrapping around.
#include <memory>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace game {

class Zapt : public engine::Component {
 public:
  static constexpr int kLastTrack = 5;
  static constexpr const char* kStudioCredit = "Brumeval Game Studio";

  engine::Ref<engine::AudioSource> Radio;
  std::vector<std::shared_ptr<const engine::AudioClip>> Musics;
  engine::Ref<engine::Text> MusicName;
  engine::Ref<engine::Button> Play;
  engine::Ref<engine::Button> Stop;
  engine::Ref<engine::Button> Next;
  engine::Ref<engine::Button> Prev;
  bool textBlink = false;
  int32_t index = 0;

 protected:
  void OnCreated() override;

 private:
  void PlayCurrent();
  engine::Sequence Flash();
};

}  // namespace game
