/*
 * Saves the input of each frame as a line of JSON and plays such lines back. InputRecorder::Open
 * writes the header and Record appends the frames; InputReplay::Load reads and checks the whole
 * file first, so a bad line is reported before any frame plays, and Play then gives out one state
 * per call. The two JSON converters mirror each other, so their key names and the order of values
 * inside arrays must change together.
 */
#include "app/input_tape.h"

#include <cstdio>

#include "engine/log.h"

namespace app {
namespace {

using nlohmann::json;

constexpr const char* kKind = "kamion input tape";
// Load refuses any other number, so raising this turns away tapes recorded before the change.
constexpr int kVersion = 1;

json Pair(engine::Vec2 v) { return json::array({v.x, v.y}); }

engine::Vec2 ToVec2(const json& j) { return {j.at(0).get<float>(), j.at(1).get<float>()}; }

// Text rather than a JSON number, as readers that keep numbers as doubles round integers above
// 2^53. Padded to 16 digits, 255 becomes 00000000000000ff; Load parses it in base 16.
std::string Hex(uint64_t v) {
  char buf[20];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
  return buf;
}

}  // namespace

// Empty collections are left out to keep lines short, and the reader leaves such fields at their
// defaults. A frame without input holds just the mouse position.
json InputStateToJson(const engine::Input::State& s) {
  json j;
  if (!s.axes.empty()) j["axes"] = s.axes;
  if (!s.held.empty()) j["held"] = s.held;
  if (!s.pressed.empty()) j["pressed"] = s.pressed;
  if (!s.released.empty()) j["released"] = s.released;
  j["mouse"] = Pair(s.mouse);
  if (!s.touches.empty()) {
    json& touches = j["touches"] = json::array();
    for (const auto& t : s.touches)
      touches.push_back({t.id, t.position.x, t.position.y, static_cast<int>(t.phase)});
  }
  if (!s.pointer.empty()) {
    json& pointer = j["pointer"] = json::array();
    for (const auto& p : s.pointer) pointer.push_back({p.down, p.position.x, p.position.y});
  }
  return j;
}

std::optional<engine::Input::State> InputStateFromJson(const json& j, std::string& error) {
  engine::Input::State s;
  // A wrong type or a short array makes the JSON library throw; the catch below turns that into a
  // message for the caller.
  try {
    if (!j.is_object()) throw std::runtime_error("not an object");
    if (j.contains("axes")) s.axes = j["axes"].get<std::map<std::string, float>>();
    if (j.contains("held")) s.held = j["held"].get<std::set<std::string>>();
    if (j.contains("pressed")) s.pressed = j["pressed"].get<std::set<std::string>>();
    if (j.contains("released")) s.released = j["released"].get<std::set<std::string>>();
    if (j.contains("mouse")) s.mouse = ToVec2(j["mouse"]);
    if (j.contains("touches")) {
      for (const auto& t : j["touches"]) {
        int phase = t.at(3).get<int>();
        // Checked before the cast, so a number beyond Ended is refused instead of becoming a phase
        // that has no name.
        if (phase < 0 || phase > static_cast<int>(engine::TouchPhase::Ended)) throw std::runtime_error("bad phase");
        s.touches.push_back({t.at(0).get<int>(), {t.at(1).get<float>(), t.at(2).get<float>()},
                             static_cast<engine::TouchPhase>(phase)});
      }
    }
    if (j.contains("pointer"))
      for (const auto& p : j["pointer"]) s.pointer.push_back({p.at(0).get<bool>(), {p.at(1).get<float>(), p.at(2).get<float>()}});
  } catch (const std::exception& e) {
    error = std::string("not an input state (") + e.what() + ")";
    return std::nullopt;
  }
  return s;
}

std::optional<InputRecorder> InputRecorder::Open(const std::string& path, const TapeHeader& header,
                                                 std::string& error) {
  // Opening empties a file that already exists at this path.
  std::ofstream out(path, std::ios::trunc);
  json head = {{"kind", kKind},
               {"version", kVersion},
               {"seed", header.seed},
               {"frameTime", header.frameTime},
               {"store", Hex(header.storeHash)}};
  out << head.dump() << "\n" << std::flush;
  // Tested after the flush, so a failed first write is caught here as well as a failed open.
  if (!out) {
    error = "cannot write the recording " + path;
    return std::nullopt;
  }
  return InputRecorder(std::move(out), path);
}

void InputRecorder::Record(const engine::Input& input, double realDelta) {
  json line = InputStateToJson(input.state());
  // Shares the object with the input's own keys; InputStateFromJson ignores it and Load reads it
  // separately.
  line["dt"] = realDelta;
  out_ << line.dump() << "\n" << std::flush;
  if (!out_ && !failed_) {
    failed_ = true;
    engine::LogError("recording: cannot write " + path_ + "; the tape ends before the run does");
  }
}

std::optional<InputReplay> InputReplay::Load(const std::string& path, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot read the recording " + path;
    return std::nullopt;
  }
  InputReplay replay;
  std::string text;
  int number = 0;
  auto fail = [&](const std::string& why) {
    error = path + ": line " + std::to_string(number) + ": " + why;
    return std::nullopt;
  };
  while (std::getline(in, text)) {
    ++number;
    // With exceptions switched off, bad text comes back as a discarded value. A blank line counts
    // as bad text too, so it fails the load.
    json j = json::parse(text, nullptr, false);
    if (j.is_discarded()) return fail("not JSON");
    if (number == 1) {
      if (!j.is_object() || j.value("kind", "") != kKind || j.value("version", 0) != kVersion)
        return fail("not a kamion input tape of version " + std::to_string(kVersion));
      try {
        replay.header_.seed = j.at("seed").get<uint64_t>();
        replay.header_.frameTime = j.at("frameTime").get<double>();
        replay.header_.storeHash = std::stoull(j.at("store").get<std::string>(), nullptr, 16);
      } catch (const std::exception&) {
        return fail("the header needs a seed, a frame time and the store's hash");
      }
      continue;
    }
    auto state = InputStateFromJson(j, error);
    // Here the argument is `error` itself: the new message is built before it is assigned, so the
    // converter's text ends up inside it.
    if (!state) return fail(error);
    if (!j.contains("dt") || !j["dt"].is_number() || !(j["dt"].get<double>() >= 0))
      return fail("a frame needs its time \"dt\"");
    replay.frames_.push_back({j["dt"].get<double>(), std::move(*state)});
  }
  if (number == 0) return fail("the file is empty");
  return replay;
}

// Moves on by one frame per call, so it has to be called once per engine frame to stay in step
// with delta().
bool InputReplay::Play(engine::Input& input) {
  if (finished()) return false;
  input.Restore(frames_[next_++].input);
  return true;
}

}  // namespace app
