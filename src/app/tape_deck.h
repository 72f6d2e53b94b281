#pragma once
// The run's tapes as the command line asks: `--record FILE` copies the input of every
// frame onto a tape, `--replay FILE` puts a tape's input in place of what the devices
// and the script give. A replay needs the seed and frame time it was recorded with.
#include <memory>
#include <optional>
#include <string>

#include "app/input_tape.h"
#include "app/options.h"

namespace engine {
class Engine;
}

namespace app {

class TapeDeck {
 public:
  // Null with a message when the tape cannot be read or does not fit the command line.
  // `frameTime` is 0 for a run at real time.
  static std::unique_ptr<TapeDeck> Prepare(const Options& o, double frameTime, bool scripted, std::string& error);

  // Starts recording or replaying from the engine's next frame; false with a message
  // when the recording cannot be written.
  bool Attach(engine::Engine& engine, std::string& error);
  // The tape to follow when no script drives the frames; null when not replaying.
  InputReplay* replay() { return replay_ ? &*replay_ : nullptr; }

 private:
  Options options_;
  double frameTime_ = 0;
  std::optional<InputRecorder> recorder_;
  std::optional<InputReplay> replay_;
  bool endLogged_ = false;
};

}  // namespace app
