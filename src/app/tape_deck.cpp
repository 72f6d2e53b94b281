/*
 * Checks the tapes named on the command line against this run, then ties them to the engine's
 * input. Prepare loads and vets the replay without needing an engine; Attach, called on the deck
 * it returns, opens the recording and installs the per-frame hooks. Both report failure through
 * `error`.
 */
#include "app/tape_deck.h"

#include "app/run_hash.h"
#include "app/script_words.h"
#include "engine/engine.h"
#include "engine/log.h"

namespace app {

std::unique_ptr<TapeDeck> TapeDeck::Prepare(const Options& o, double frameTime, bool scripted, std::string& error) {
  auto deck = std::make_unique<TapeDeck>();
  deck->options_ = o;
  deck->frameTime_ = frameTime;
  if (o.replayPath.empty()) return deck;
  deck->replay_ = InputReplay::Load(o.replayPath, error);
  if (!deck->replay_) return nullptr;
  const TapeHeader& h = deck->replay_->header();
  if (h.seed != o.seed) {
    error = o.replayPath + " was recorded with --seed " + std::to_string(h.seed) + "; replay it with the same seed";
    return nullptr;
  }
  // A frame time of 0 marks a tape made at real time; without a script, both frame time checks are
  // skipped.
  if (scripted && h.frameTime == 0) {
    error = o.replayPath + " was recorded at real time: replay it without a script";
    return nullptr;
  }
  if (scripted && h.frameTime != frameTime) {
    error = o.replayPath + " was recorded at --frame-time " + NumberText(h.frameTime) +
            "; a script replays it at the same frame time";
    return nullptr;
  }
  return deck;
}

bool TapeDeck::Attach(engine::Engine& engine, std::string& error) {
  if (!options_.recordPath.empty()) {
    recorder_ = InputRecorder::Open(options_.recordPath, {options_.seed, frameTime_, HashStore(engine.prefs())}, error);
    if (!recorder_) return false;
    // The hook holds a pointer to this deck, so the deck must outlive every frame that calls it.
    engine.SetInputHook([this](engine::Input& input, double realDelta) { recorder_->Record(input, realDelta); });
  }
  if (replay_) {
    if (replay_->header().storeHash != HashStore(engine.prefs()))
      engine::LogWarning("replay: the store differs from the one " + options_.replayPath +
                         " was recorded on, so the run may differ too");
    engine.SetInputHook([this](engine::Input& input, double) {
      // Play gives false once the tape has run out; the flag keeps later frames from logging that
      // again.
      if (!replay_->Play(input) && !endLogged_) {
        endLogged_ = true;
        engine::LogInfo("replay: " + options_.replayPath + " has ended after " +
                        std::to_string(replay_->frameCount()) + " frames");
      }
    });
  }
  return true;
}

}  // namespace app
