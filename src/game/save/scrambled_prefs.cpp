#include "game/save/scrambled_prefs.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "game/save/first_run.h"

namespace game {
namespace {

// The longest scrambled text a reader accepts: far above any real value (a balance is at
// most 11 characters), far below what a tampered store could hold. A longer entry is a
// format error like text that is not Base64, so it cannot cost every frame its decoding.
constexpr std::size_t kMaxScrambledText = 4096;

std::string Encode(std::string_view text) { return game::Scramble(text); }
std::optional<std::string> Decode(std::string_view stored) {
  if (stored.size() > kMaxScrambledText) return std::nullopt;
  return game::Unscramble(stored);
}
constexpr engine::TextCodec kScrambled{Encode, Decode};

}  // namespace

engine::PrefStore& ScrambledPrefs::store() const { return engine().prefs(); }

void ScrambledPrefs::SaveString(const std::string& key, const std::string& value) {
  store().SetEncodedText(kScrambled, key, value);
}

std::optional<std::string> ScrambledPrefs::LoadString(const std::string& key) const {
  auto text = store().GetEncodedText(kScrambled, key);
  if (!text) {
    const bool tooLong = store().GetString(game::Scramble(key)).size() > kMaxScrambledText;
    engine::LogWarning("save entry \"" + key + "\" is " +
                       (tooLong ? "longer than any saved value" : "not in the scrambled format") +
                       "; the step that read it stops");
  }
  return text;
}

void ScrambledPrefs::SaveInt(const std::string& key, int32_t value) { store().SetInt(key, value); }

int32_t ScrambledPrefs::LoadInt(const std::string& key) const { return store().GetInt(key); }

void ScrambledPrefs::SaveFloat(const std::string& key, float value) { store().SetFloat(key, value); }

float ScrambledPrefs::LoadFloat(const std::string& key) const { return store().GetFloat(key); }

void ScrambledPrefs::OnCreated() {
  engine::PrefStore& prefs = store();
  if (!prefs.integrityOk()) {
    const std::string reason = prefs.integrityMessage();
    const auto kept = prefs.QuarantineDamaged();
    if (prefs.integrityOk()) {
      engine::LogError("the save store failed its check (" + reason + "); it was kept as " + kept.string() +
                       ", the store was erased and the game quits; the next start begins a new save");
    } else {
      engine::LogError("the save store failed its check (" + reason + ") and could not be moved aside (" +
                       prefs.integrityMessage() + "); nothing was erased, and the game quits");
    }
    engine().app().Quit();
    return;
  }
  RunFirstRunStep(*this);
}

}  // namespace game
