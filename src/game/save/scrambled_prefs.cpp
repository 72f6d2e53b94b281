#include "game/save/scrambled_prefs.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "game/save/first_run.h"

namespace game {

engine::PrefStore& ScrambledPrefs::store() const { return engine().prefs(); }

void ScrambledPrefs::SaveString(const std::string& key, const std::string& value) {
  store().SetString(game::Scramble(key), game::Scramble(value));
}

std::optional<std::string> ScrambledPrefs::LoadString(const std::string& key) const {
  const std::string& stored = store().GetString(game::Scramble(key));
  auto text = game::Unscramble(stored);
  if (!text) engine::LogWarning("save entry \"" + key + "\" is not in the scrambled format; the step that read it stops");
  return text;
}

void ScrambledPrefs::SaveInt(const std::string& key, int32_t value) { store().SetInt(key, value); }

int32_t ScrambledPrefs::LoadInt(const std::string& key) const { return store().GetInt(key); }

void ScrambledPrefs::SaveFloat(const std::string& key, float value) { store().SetFloat(key, value); }

float ScrambledPrefs::LoadFloat(const std::string& key) const { return store().GetFloat(key); }

void ScrambledPrefs::OnCreated() {
  engine::PrefStore& prefs = store();
  if (!prefs.integrityOk()) {
    std::string reason = prefs.integrityMessage();
    auto kept = prefs.QuarantineDamaged();
    engine::LogError("the save store failed its check (" + reason + "); it was kept as " + kept.string() +
                     ", the store was erased and the game quits; the next start begins a new save");
    engine().app().Quit();
    return;
  }
  RunFirstRunStep(*this);
}

}  // namespace game
