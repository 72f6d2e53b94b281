#pragma once
// A run's inputs frame by frame, as the game read them: `--record FILE` writes them and
// `--replay FILE` plays them back in place of the devices and the script's hands.
//
// The file is text, one JSON object a line: first a header (seed, frame time, the
// store's hash at the start), then one line per frame with the frame's real time and
// everything Input held when the frame began.
#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/input.h"

namespace app {

struct TapeHeader {
  uint64_t seed = 1;
  double frameTime = 0;  // 0 for a run at real time (a window without a script)
  uint64_t storeHash = 0;
};

struct TapeFrame {
  double realDelta = 0;
  engine::Input::State input;
};

nlohmann::json InputStateToJson(const engine::Input::State& state);
// Null with a message when the JSON is not an input state.
std::optional<engine::Input::State> InputStateFromJson(const nlohmann::json& j, std::string& error);

class InputRecorder {
 public:
  // Null with a message when the file cannot be written.
  static std::optional<InputRecorder> Open(const std::string& path, const TapeHeader& header, std::string& error);
  // Writes one frame; each line reaches the file at once, so a crashed run keeps its tape.
  void Record(const engine::Input& input, double realDelta);

 private:
  InputRecorder(std::ofstream out, std::string path) : out_(std::move(out)), path_(std::move(path)) {}
  std::ofstream out_;
  std::string path_;
  bool failed_ = false;  // said once: a full disk must not pass for a whole tape
};

class InputReplay {
 public:
  // Null with a message naming the line when the file cannot be read.
  static std::optional<InputReplay> Load(const std::string& path, std::string& error);

  const TapeHeader& header() const { return header_; }
  std::size_t frameCount() const { return frames_.size(); }
  bool finished() const { return next_ >= frames_.size(); }
  // The real time of a frame (for a run that follows the tape's clock).
  double delta(std::size_t frame) const { return frames_[frame].realDelta; }
  // Puts the next frame's inputs in place of whatever the devices or a script gave;
  // once the tape has run out the input is left alone. True while the tape lasts.
  bool Play(engine::Input& input);

 private:
  TapeHeader header_;
  std::vector<TapeFrame> frames_;
  std::size_t next_ = 0;
};

}  // namespace app
