#include "scenes/content/music.h"

#include "engine/engine.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <string_view>
#include <tuple>
#include <vector>

// A tiny sequencer. A song is a chord a bar, step patterns (16 steps a bar, one a
// sixteenth) for the bass, the chord hits and the drums, and a lead melody written as
// notes. Songs repeat themselves a lot, so each distinct note and drum hit is rendered
// once and then added into the mix wherever it plays. Tails that run past the end wrap
// round to the start, so every song loops without a seam.
namespace content {
namespace {

constexpr int kRate = 44100;
constexpr int kStepsPerBar = 16;

enum class Wave { Sine, Triangle, Square, Saw };

// The colour of a pitched part. Envelope times are in seconds; `release` is the time a
// note takes to fade out once let go.
struct Voice {
  Wave wave;
  float attack;
  float decay;
  float sustain;
  float release;
  float cutoffHz;  // softens the bright waveforms
  float gain;
};

// Pitch is in semitones above the song's key note.
struct Note {
  double beat;
  double length;
  int pitch;
};

// `root` in semitones above the key note.
struct Chord {
  int root;
  bool minor;
};

// Step patterns: a symbol starts a hit, '-' holds it on, '.' is silence. A pattern may
// span several bars (a multiple of 16 steps) and repeats. Bass symbols: 'x' the chord
// root, '5' its fifth, 'o' the root an octave up. Hi-hat: 'x' closed, 'o' open.
struct Song {
  const char* name;
  double bpm;
  int key;  // MIDI note number
  int bars;
  std::vector<Chord> chords;  // one a bar, repeating
  Voice bassVoice;
  Voice chordVoice;
  Voice leadVoice;
  std::string_view bass;
  std::string_view comp;
  std::string_view kick;
  std::string_view snare;
  std::string_view hat;
  std::vector<Note> melody;  // repeats every melodyBars, from melodyFromBar on
  int melodyBars;
  int melodyFromBar;
};

float MidiToHz(int note) { return 440.0f * std::exp2((note - 69) / 12.0f); }

// Moves a note by octaves into [low, low + 12).
int Fold(int note, int low) {
  while (note < low) note += 12;
  while (note >= low + 12) note -= 12;
  return note;
}

// Per-sample factor that shrinks a level to 1/1000 (-60 dB) in `seconds`.
float FadeFactor(float seconds) { return std::exp(-6.9f / std::max(seconds * kRate, 1.0f)); }

int Samples(double seconds) { return static_cast<int>(std::lround(seconds * kRate)); }

// sin(2 pi phase) for phase in 0..1, to within 0.1%.
float FastSine(float phase) {
  float x = 1 - 2 * phase;
  float y = 4 * x * (1 - std::abs(x));
  return y + 0.225f * (y * std::abs(y) - y);
}

// Smooths the jump of a saw or square wave at phase 0, which would otherwise alias.
float PolyBlep(float t, float dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}

// One sample of a waveform at `phase` (0..1); `dt` is the phase step per sample.
float Oscillator(Wave wave, float phase, float dt) {
  switch (wave) {
    case Wave::Sine:
      return FastSine(phase);
    case Wave::Triangle:
      return 4 * std::abs(phase - 0.5f) - 1;
    case Wave::Square: {
      float half = phase < 0.5f ? phase + 0.5f : phase - 0.5f;
      return (phase < 0.5f ? 1.0f : -1.0f) + PolyBlep(phase, dt) - PolyBlep(half, dt);
    }
    case Wave::Saw:
      return 2 * phase - 1 - PolyBlep(phase, dt);
  }
  return 0;
}

// An oscillator's place in its cycle.
class Phase {
 public:
  explicit Phase(float hz) : step_(hz / kRate) {}
  void SetHz(float hz) { step_ = hz / kRate; }
  float step() const { return step_; }
  // The place now, then moves on one sample.
  float Next() {
    float now = phase_;
    phase_ += step_;
    if (phase_ >= 1) phase_ -= 1;
    return now;
  }

 private:
  float phase_ = 0;
  float step_;
};

// One note, or a chord whose notes share the envelope and the low-pass, held for
// `held` samples and then let go.
std::vector<float> RenderNote(const Voice& v, const std::vector<int>& midiNotes, int held) {
  const int attack = std::max(1, Samples(v.attack));
  const float decay = FadeFactor(v.decay);
  const float release = FadeFactor(v.release);
  const float smoothing = 1 - std::exp(-6.2832f * v.cutoffHz / kRate);
  std::vector<Phase> phases;
  for (int note : midiNotes) phases.emplace_back(MidiToHz(note));
  std::vector<float> out(held + Samples(v.release));
  float envelope = 0;
  float filtered = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    if (static_cast<int>(i) >= held) {
      envelope *= release;
    } else if (static_cast<int>(i) < attack) {
      envelope = static_cast<float>(i) / attack;
    } else {
      envelope = v.sustain + (envelope - v.sustain) * decay;
    }
    float raw = 0;
    for (Phase& phase : phases) raw += Oscillator(v.wave, phase.Next(), phase.step());
    filtered += smoothing * (raw - filtered);
    out[i] = filtered * envelope * v.gain;
  }
  return out;
}

// A fixed-seed generator, so every build of a song is the same.
class Noise {
 public:
  float Next() {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<float>(state_) * (2.0f / 4294967296.0f) - 1;
  }

 private:
  uint32_t state_ = 2463534242u;
};

// A sine whose pitch falls fast from a thump to a low boom.
std::vector<float> KickSound() {
  std::vector<float> out(Samples(0.3));
  const float pitchFall = FadeFactor(0.12f);
  const float fade = FadeFactor(0.3f);
  float sweep = 1;
  float amp = 1;
  Phase phase(0);
  for (float& s : out) {
    phase.SetHz(48 + 110 * sweep);
    s = FastSine(phase.Next()) * amp;
    sweep *= pitchFall;
    amp *= fade;
  }
  return out;
}

// Noise for the rattle over a short tone for the body.
std::vector<float> SnareSound() {
  std::vector<float> out(Samples(0.2));
  const float noiseFade = FadeFactor(0.2f);
  const float toneFade = FadeFactor(0.08f);
  float noiseAmp = 0.42f;
  float toneAmp = 0.3f;
  Phase phase(185);
  Noise noise;
  for (float& s : out) {
    s = noise.Next() * noiseAmp + FastSine(phase.Next()) * toneAmp;
    noiseAmp *= noiseFade;
    toneAmp *= toneFade;
  }
  return out;
}

// High-passed noise: a closed hat is a tick, an open one rings on.
std::vector<float> HatSound(bool open) {
  const float seconds = open ? 0.25f : 0.05f;
  std::vector<float> out(Samples(seconds));
  const float fade = FadeFactor(seconds);
  float amp = open ? 0.25f : 0.2f;
  float low = 0;
  Noise noise;
  for (float& s : out) {
    float n = noise.Next();
    low += 0.45f * (n - low);
    s = (n - low) * amp;
    amp *= fade;
  }
  return out;
}

// Sounds added into one mono mix. What runs past the end of the song is kept in an
// overhang and folded back onto the start when the mix is finished.
class Mixer {
 public:
  explicit Mixer(double seconds) : length_(Samples(seconds)), mix_(length_, 0.0f) {}

  void Add(const std::vector<float>& sound, double seconds) {
    const std::size_t start = Samples(seconds);
    if (start + sound.size() > mix_.size()) mix_.resize(start + sound.size(), 0.0f);
    float* out = mix_.data() + start;
    for (std::size_t i = 0; i < sound.size(); ++i) out[i] += sound[i];
  }

  // Folds the overhang onto the start, then scales the mix so its loudest sample sits
  // at `peak`.
  std::vector<float> Finish(float peak) {
    for (std::size_t i = length_; i < mix_.size(); ++i) mix_[i % length_] += mix_[i];
    mix_.resize(length_);
    float loudest = 0;
    for (float s : mix_) loudest = std::max(loudest, std::abs(s));
    if (loudest > 0) {
      for (float& s : mix_) s *= peak / loudest;
    }
    return std::move(mix_);
  }

 private:
  std::size_t length_;
  std::vector<float> mix_;
};

// Renders each distinct note the first time it is asked for.
class NoteCache {
 public:
  const std::vector<float>& Get(const Voice& voice, std::vector<int> midiNotes, int held) {
    auto [it, added] = notes_.try_emplace({&voice, std::move(midiNotes), held});
    if (added) it->second = RenderNote(voice, std::get<1>(it->first), held);
    return it->second;
  }

 private:
  std::map<std::tuple<const Voice*, std::vector<int>, int>, std::vector<float>> notes_;
};

// Calls hit(step, lengthInSteps, symbol) for every hit of a pattern in bar `bar`.
template <typename Hit>
void ForEachHit(std::string_view pattern, int bar, Hit hit) {
  if (pattern.empty()) return;
  const int patternBars = static_cast<int>(pattern.size()) / kStepsPerBar;
  std::string_view steps = pattern.substr((bar % patternBars) * kStepsPerBar, kStepsPerBar);
  for (int step = 0; step < kStepsPerBar; ++step) {
    char symbol = steps[step];
    if (symbol == '.' || symbol == '-') continue;
    int length = 1;
    while (step + length < kStepsPerBar && steps[step + length] == '-') ++length;
    hit(step, length, symbol);
  }
}

int BassOffset(char symbol) {
  switch (symbol) {
    case '5':
      return 7;
    case 'o':
      return 12;
    default:
      return 0;
  }
}

std::shared_ptr<const engine::AudioClip> Render(const Song& song) {
  const double stepSeconds = 60.0 / song.bpm / 4;
  const double barSeconds = stepSeconds * kStepsPerBar;
  const double songSeconds = song.bars * barSeconds;
  const int stepSamples = Samples(stepSeconds);
  Mixer mixer(songSeconds);
  NoteCache notes;
  const std::vector<float> kick = KickSound();
  const std::vector<float> snare = SnareSound();
  const std::vector<float> closedHat = HatSound(false);
  const std::vector<float> openHat = HatSound(true);

  for (int bar = 0; bar < song.bars; ++bar) {
    const Chord chord = song.chords[bar % song.chords.size()];
    const int root = song.key + chord.root;
    const std::vector<int> triad = {Fold(root, 54), Fold(root + (chord.minor ? 3 : 4), 54), Fold(root + 7, 54)};
    const double barStart = bar * barSeconds;

    ForEachHit(song.bass, bar, [&](int step, int length, char symbol) {
      const int note = Fold(root, 33) + BassOffset(symbol);
      mixer.Add(notes.Get(song.bassVoice, {note}, length * stepSamples), barStart + step * stepSeconds);
    });
    ForEachHit(song.comp, bar, [&](int step, int length, char) {
      mixer.Add(notes.Get(song.chordVoice, triad, length * stepSamples), barStart + step * stepSeconds);
    });
    ForEachHit(song.kick, bar, [&](int step, int, char) { mixer.Add(kick, barStart + step * stepSeconds); });
    ForEachHit(song.snare, bar, [&](int step, int, char) { mixer.Add(snare, barStart + step * stepSeconds); });
    ForEachHit(song.hat, bar, [&](int step, int, char symbol) {
      mixer.Add(symbol == 'o' ? openHat : closedHat, barStart + step * stepSeconds);
    });
  }

  const double beatSeconds = stepSeconds * 4;
  for (int bar = song.melodyFromBar; bar < song.bars; bar += song.melodyBars) {
    for (const Note& note : song.melody) {
      const double start = bar * barSeconds + note.beat * beatSeconds;
      if (start >= songSeconds) break;
      mixer.Add(notes.Get(song.leadVoice, {song.key + note.pitch}, Samples(note.length * beatSeconds)), start);
    }
  }

  auto clip = std::make_shared<engine::AudioClip>();
  clip->name = song.name;
  clip->sampleRate = kRate;
  clip->channels = 1;
  // At the master limiter's threshold: music alone passes it untouched.
  clip->samples = mixer.Finish(0.7f);
  return clip;
}

// Voices shared by several songs: {wave, attack, decay, sustain, release, cutoff, gain}.
constexpr Voice kPluckBass{Wave::Saw, 0.004f, 0.25f, 0.5f, 0.05f, 900, 0.55f};
constexpr Voice kRoundBass{Wave::Triangle, 0.004f, 0.6f, 0.7f, 0.08f, 2000, 0.8f};
constexpr Voice kStab{Wave::Saw, 0.004f, 0.18f, 0.3f, 0.08f, 2200, 0.12f};
constexpr Voice kPad{Wave::Saw, 0.25f, 1.5f, 0.7f, 0.6f, 1400, 0.1f};

// Upbeat and bright, four to the floor in D major: D A Bm G.
Song TitleSong() {
  return {
      .name = "Kamion",
      .bpm = 120,
      .key = 50,
      .bars = 16,
      .chords = {{0, false}, {7, false}, {9, true}, {5, false}},
      .bassVoice = kPluckBass,
      .chordVoice = kStab,
      .leadVoice = {Wave::Square, 0.01f, 0.4f, 0.6f, 0.12f, 3200, 0.22f},
      .bass = "x-x-x-x-x-o-x-5-",
      .comp = "..x-..x-..x-..x-",
      .kick = "x...x...x...x...",
      .snare = "....x.......x..." "....x.......x..." "....x.......x..." "....x.....x.xxxx",
      .hat = "x.x.x.x.x.x.x.xo",
      .melody = {{0, 1.5, 16},   {1.5, 0.5, 19}, {2, 1, 24},     {3, 1, 23},  {4, 1.5, 21},
                 {5.5, 0.5, 19}, {6, 2, 14},     {8, 1, 19},     {9, 0.5, 21}, {9.5, 0.5, 23},
                 {10, 1.5, 28},  {11.5, 0.5, 26}, {12, 3, 24},   {15, 1, 21},  {16, 0.5, 24},
                 {16.5, 0.5, 24}, {17, 1, 26},   {18, 1, 28},    {19, 1, 26},  {20, 1.5, 25},
                 {21.5, 0.5, 26}, {22, 2, 19},   {24, 1, 21},    {25, 1, 24},  {26, 1, 28},
                 {27, 1, 26},    {28, 2, 26},    {30, 1, 24},    {31, 1, 21}},
      .melodyBars = 8,
      .melodyFromBar = 4,
  };
}

std::vector<Song> RadioSongs() {
  std::vector<Song> songs;
  // Slow synth cruise in A minor: Am F C G.
  songs.push_back({
      .name = "Night Highway",
      .bpm = 100,
      .key = 57,
      .bars = 8,
      .chords = {{0, true}, {8, false}, {3, false}, {10, false}},
      .bassVoice = kPluckBass,
      .chordVoice = kPad,
      .leadVoice = {Wave::Saw, 0.03f, 0.8f, 0.6f, 0.3f, 1800, 0.2f},
      .bass = "x-x-x-x-x-x-x-x-",
      .comp = "x---------------",
      .kick = "x.......x.......",
      .snare = "....x.......x...",
      .hat = "x.x.x.x.x.x.x.x.",
      .melody = {{0, 1, 19}, {1, 1, 17}, {2, 2, 15}, {4, 1, 12}, {5, 1, 15}, {6, 2, 20},
                 {8, 1.5, 19}, {9.5, 0.5, 17}, {10, 2, 15}, {12, 1, 14}, {13, 1, 17}, {14, 2, 22}},
      .melodyBars = 4,
      .melodyFromBar = 0,
  });
  // Funky shunting-yard groove in E minor: Em Em Am Bm.
  songs.push_back({
      .name = "Yard Shift",
      .bpm = 112,
      .key = 52,
      .bars = 8,
      .chords = {{0, true}, {0, true}, {5, true}, {7, true}},
      .bassVoice = {Wave::Square, 0.003f, 0.15f, 0.4f, 0.06f, 700, 0.6f},
      .chordVoice = {Wave::Square, 0.003f, 0.12f, 0.25f, 0.12f, 1800, 0.1f},
      .leadVoice = {Wave::Triangle, 0.005f, 0.2f, 0.5f, 0.08f, 4000, 0.45f},
      // Each note held to the next, so the groove never falls silent between hits.
      .bass = "x--x--o-x-o--x5-",
      .comp = "....x-------x-x-",
      .kick = "x..x..x...x..x..",
      .snare = "....x.......x...",
      .hat = "xxxxxxxoxxxxxxxo",
      .melody = {{0, 0.5, 12}, {0.75, 0.25, 15}, {1, 0.5, 17}, {2, 0.5, 19}, {2.5, 0.5, 17}, {3.5, 0.5, 15},
                 {4, 0.5, 22}, {4.5, 0.5, 19}, {5, 1, 17}, {6.5, 0.5, 15}, {7, 1, 12}},
      .melodyBars = 2,
      .melodyFromBar = 2,
  });
  // Easy country morning in G major: G C D G Em C D G.
  songs.push_back({
      .name = "Diesel Sunrise",
      .bpm = 92,
      .key = 55,
      .bars = 8,
      .chords = {{0, false}, {5, false}, {7, false}, {0, false}, {9, true}, {5, false}, {7, false}, {0, false}},
      .bassVoice = kRoundBass,
      .chordVoice = {Wave::Saw, 0.002f, 0.3f, 0.0f, 0.2f, 2600, 0.1f},
      .leadVoice = {Wave::Triangle, 0.02f, 0.6f, 0.7f, 0.25f, 3000, 0.5f},
      .bass = "x-------5-------",
      .comp = "x-.xx-.xx-.xx-.x",
      .kick = "x.......x.......",
      .snare = "....x.......x...",
      .hat = "x.xxx.xxx.xxx.xx",
      .melody = {{0, 1.5, 19}, {1.5, 0.5, 16}, {2, 2, 12}, {4, 1, 17}, {5, 1, 21}, {6, 2, 24},
                 {8, 1, 26}, {9, 1, 23}, {10, 2, 19}, {12, 3, 16}, {15, 1, 14}},
      .melodyBars = 4,
      .melodyFromBar = 0,
  });
  // Fast and urgent in G minor: Gm Eb F D.
  songs.push_back({
      .name = "Border Run",
      .bpm = 140,
      .key = 55,
      .bars = 12,
      .chords = {{0, true}, {8, false}, {10, false}, {7, false}},
      .bassVoice = {Wave::Saw, 0.002f, 0.1f, 0.3f, 0.03f, 1100, 0.55f},
      .chordVoice = kPad,
      .leadVoice = {Wave::Square, 0.005f, 0.3f, 0.6f, 0.1f, 2600, 0.2f},
      .bass = "xxxxxxxxxxxxxxxx",
      .comp = "x-------x-------",
      .kick = "x...x...x...x...",
      .snare = "....x.......x...",
      .hat = "..o...o...o...o.",
      .melody = {{0, 0.5, 24}, {0.5, 0.5, 22}, {1, 1, 19}, {2, 0.5, 15}, {2.5, 0.5, 17}, {3, 1, 19},
                 {4, 1.5, 20}, {5.5, 0.5, 19}, {6, 2, 15}, {8, 0.5, 22}, {8.5, 0.5, 24}, {9, 1, 22},
                 {10, 1, 17}, {11, 1, 14}, {12, 2, 19}, {14, 1, 21}, {15, 1, 14}},
      .melodyBars = 4,
      .melodyFromBar = 4,
  });
  // Slow and soft in F major, a sine lead: F Dm Bb C F C.
  songs.push_back({
      .name = "Rain on the Cab",
      .bpm = 80,
      .key = 53,
      .bars = 6,
      .chords = {{0, false}, {9, true}, {5, false}, {7, false}, {0, false}, {7, false}},
      .bassVoice = {Wave::Sine, 0.01f, 0.8f, 0.6f, 0.15f, 1000, 0.9f},
      .chordVoice = {Wave::Triangle, 0.01f, 1.2f, 0.2f, 0.4f, 2000, 0.18f},
      .leadVoice = {Wave::Sine, 0.01f, 0.9f, 0.3f, 0.4f, 3000, 0.5f},
      .bass = "x-------x---5---",
      .comp = "x-------x-------",
      .kick = "x......x..x.....",
      .snare = "....x.......x...",
      .hat = "x.x.x.x.x.x.x.x.",
      .melody = {{0, 1.5, 16}, {1.5, 0.5, 19}, {2, 2, 21}, {4, 1, 21}, {5, 1, 19}, {6, 2, 14}},
      .melodyBars = 2,
      .melodyFromBar = 0,
  });
  // Disco octave bass in E flat major: Eb Bb Cm Ab.
  songs.push_back({
      .name = "Last Depot",
      .bpm = 126,
      .key = 51,
      .bars = 10,
      .chords = {{0, false}, {7, false}, {9, true}, {5, false}},
      .bassVoice = {Wave::Saw, 0.003f, 0.2f, 0.5f, 0.04f, 1300, 0.5f},
      .chordVoice = kStab,
      .leadVoice = {Wave::Saw, 0.01f, 0.3f, 0.7f, 0.1f, 3500, 0.16f},
      .bass = "x-o-x-o-x-o-x-o-",
      .comp = "..x-..x-..x-..x-",
      .kick = "x...x...x...x...",
      .snare = "....x.......x...",
      .hat = "x.o.x.o.x.o.x.o.",
      .melody = {{0, 0.5, 24}, {0.5, 0.5, 24}, {1, 0.5, 16}, {1.5, 1, 24}, {3, 1, 28},
                 {4, 0.5, 26}, {4.5, 0.5, 24}, {5, 1, 21}, {6, 1, 19}, {7, 1, 17}},
      .melodyBars = 2,
      .melodyFromBar = 2,
  });
  return songs;
}

}  // namespace

std::shared_ptr<const engine::AudioClip> BuildTitleMusic() { return Render(TitleSong()); }

std::shared_ptr<const engine::AudioClip> BuildRadioTrack(int index) {
  if (index < 0 || index >= kRadioTrackCount) return nullptr;
  return Render(RadioSongs()[index]);
}

// A bright tick that dies away within a few milliseconds.
std::shared_ptr<const engine::AudioClip> BuildClickSound() {
  auto clip = std::make_shared<engine::AudioClip>();
  clip->name = "Click";
  clip->sampleRate = kRate;
  clip->channels = 1;
  const int frames = kRate * 40 / 1000;
  const float fade = FadeFactor(0.03f);
  float amp = 0.8f;
  Phase phase(2200);
  for (int i = 0; i < frames; ++i) {
    clip->samples.push_back(FastSine(phase.Next()) * amp);
    amp *= fade;
  }
  return clip;
}

namespace {

// The clips built so far, held by the engine.
struct Sounds {
  std::shared_ptr<const engine::AudioClip> title, click;
  std::array<std::shared_ptr<const engine::AudioClip>, kRadioTrackCount> radio;
};

}  // namespace

std::shared_ptr<const engine::AudioClip> TitleMusic(engine::Engine& engine) {
  auto& clip = engine.shared<Sounds>().title;
  if (!clip) clip = BuildTitleMusic();
  return clip;
}

// Each track is built the first time it is asked for.
std::shared_ptr<const engine::AudioClip> RadioTrack(engine::Engine& engine, int index) {
  if (index < 0 || index >= kRadioTrackCount) return nullptr;
  auto& clip = engine.shared<Sounds>().radio[static_cast<std::size_t>(index)];
  if (!clip) clip = BuildRadioTrack(index);
  return clip;
}

std::shared_ptr<const engine::AudioClip> ClickSound(engine::Engine& engine) {
  auto& clip = engine.shared<Sounds>().click;
  if (!clip) clip = BuildClickSound();
  return clip;
}

}  // namespace content
