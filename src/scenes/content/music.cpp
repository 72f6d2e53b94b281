#include "scenes/content/music.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

// A tiny sequencer. A song is a chord a bar, one-bar step patterns (16 steps, one a
// sixteenth) for the bass, the chord hits and the drums, and a lead melody written as
// notes. Each note is rendered on its own and added into the mix; tails that run past
// the end wrap round to the start, so every song loops without a seam.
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

// sin(2 pi phase) for phase in 0..1, to within 0.1%: std::sin is too slow per sample.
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

// An oscillator's position in its cycle, 0..1, kept as a wrapping 32-bit counter: no
// float compare and subtract a sample.
class Phase {
 public:
  Phase() = default;
  explicit Phase(float hz) : step_(static_cast<uint32_t>(hz / kRate * 4294967296.0f)) {}
  void SetHz(float hz) { step_ = static_cast<uint32_t>(hz / kRate * 4294967296.0f); }
  // The position now, then moves on one sample.
  float Next() {
    float now = static_cast<float>(counter_) * (1.0f / 4294967296.0f);
    counter_ += step_;
    return now;
  }

 private:
  uint32_t counter_ = 0;
  uint32_t step_ = 0;
};

// Adds notes and drum hits into one mono mix. Sound that runs past the end of the song
// is kept in an overhang and folded back onto the start when the mix is finished.
class Mixer {
 public:
  explicit Mixer(double seconds)
      : length_(static_cast<std::size_t>(std::lround(seconds * kRate))), mix_(length_, 0.0f) {}

  // Plays one note, or a chord: its notes share the envelope and the low-pass.
  void AddNote(const Voice& v, double start, double length, std::span<const int> midiNotes, float level) {
    const int held = static_cast<int>(length * kRate);
    const int attackEnd = std::min(held, std::max(1, static_cast<int>(v.attack * kRate)));
    const int total = held + static_cast<int>(v.release * kRate);
    const float decay = FadeFactor(v.decay);
    const float release = FadeFactor(v.release);
    const float smoothing = 1 - std::exp(-6.2832f * v.cutoffHz / kRate);
    const float gain = v.gain * level;
    struct Tone {
      Phase phase;
      float dt;
    };
    std::array<Tone, 4> tones;
    const std::size_t count = std::min(midiNotes.size(), tones.size());
    for (std::size_t k = 0; k < count; ++k) tones[k] = {Phase(MidiToHz(midiNotes[k])), MidiToHz(midiNotes[k]) / kRate};
    float* out = Reserve(start, total);
    // The envelope is one multiply-add a sample whose factor and offset change at the
    // end of the attack (a linear ramp) and at the release. Written like this, and the
    // low-pass likewise, the chain from one sample to the next stays short.
    float factor = 1;
    float offset = 1.0f / std::max(attackEnd, 1);
    float envelope = 0;
    float filtered = 0;
    for (int i = 0; i < total; ++i) {
      if (i == attackEnd) {
        factor = decay;
        offset = v.sustain * (1 - decay);
      }
      if (i == held) {
        factor = release;
        offset = 0;
      }
      envelope = envelope * factor + offset;
      float raw = 0;
      for (std::size_t k = 0; k < count; ++k) raw += Oscillator(v.wave, tones[k].phase.Next(), tones[k].dt);
      filtered = filtered * (1 - smoothing) + raw * smoothing;
      out[i] += filtered * envelope * gain;
    }
  }

  // A sine whose pitch falls fast from a thump to a low boom.
  void AddKick(double start, float level) {
    const int total = static_cast<int>(0.3 * kRate);
    const float pitchFall = FadeFactor(0.12f);
    const float fade = FadeFactor(0.3f);
    float sweep = 1;
    float amp = level;
    Phase phase;
    float* out = Reserve(start, total);
    for (int i = 0; i < total; ++i) {
      phase.SetHz(48 + 110 * sweep);
      out[i] += FastSine(phase.Next()) * amp;
      sweep *= pitchFall;
      amp *= fade;
    }
  }

  // Noise for the rattle over a short tone for the body.
  void AddSnare(double start, float level) {
    const int total = static_cast<int>(0.2 * kRate);
    const float noiseFade = FadeFactor(0.2f);
    const float toneFade = FadeFactor(0.08f);
    float noiseAmp = level * 0.7f;
    float toneAmp = level * 0.5f;
    Phase phase(185);
    float* out = Reserve(start, total);
    for (int i = 0; i < total; ++i) {
      out[i] += Noise() * noiseAmp + FastSine(phase.Next()) * toneAmp;
      noiseAmp *= noiseFade;
      toneAmp *= toneFade;
    }
  }

  // High-passed noise: a closed hat is a tick, an open one rings on.
  void AddHat(double start, float level, bool open) {
    const float seconds = open ? 0.25f : 0.05f;
    const int total = static_cast<int>(seconds * kRate);
    const float fade = FadeFactor(seconds);
    float amp = level;
    float low = 0;
    float* out = Reserve(start, total);
    for (int i = 0; i < total; ++i) {
      float n = Noise();
      low = low * 0.55f + n * 0.45f;
      out[i] += (n - low) * amp;
      amp *= fade;
    }
  }

  // Folds the overhang onto the start, then scales the mix so its loudest sample sits at
  // `peak`.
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
  // The `count` samples of the mix from `seconds` on, growing the overhang as needed.
  float* Reserve(double seconds, int count) {
    const auto start = static_cast<std::size_t>(std::lround(seconds * kRate));
    if (start + count > mix_.size()) mix_.resize(start + count, 0.0f);
    return mix_.data() + start;
  }
  // A fixed-seed generator, so every build of a song is the same.
  float Noise() {
    noise_ = noise_ * 1664525u + 1013904223u;
    return static_cast<float>(noise_) * (2.0f / 4294967296.0f) - 1;
  }

  std::size_t length_;
  std::vector<float> mix_;
  uint32_t noise_ = 2463534242u;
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
  Mixer mixer(song.bars * barSeconds);

  for (int bar = 0; bar < song.bars; ++bar) {
    const Chord chord = song.chords[bar % song.chords.size()];
    const int root = song.key + chord.root;
    const std::array<int, 3> triad = {Fold(root, 54), Fold(root + (chord.minor ? 3 : 4), 54), Fold(root + 7, 54)};
    const double barStart = bar * barSeconds;

    ForEachHit(song.bass, bar, [&](int step, int length, char symbol) {
      const int note = Fold(root, 33) + BassOffset(symbol);
      mixer.AddNote(song.bassVoice, barStart + step * stepSeconds, length * stepSeconds, {&note, 1}, 1);
    });
    ForEachHit(song.comp, bar, [&](int step, int length, char) {
      mixer.AddNote(song.chordVoice, barStart + step * stepSeconds, length * stepSeconds, triad, 1);
    });
    ForEachHit(song.kick, bar, [&](int step, int, char) { mixer.AddKick(barStart + step * stepSeconds, 1); });
    ForEachHit(song.snare, bar, [&](int step, int, char) { mixer.AddSnare(barStart + step * stepSeconds, 0.6f); });
    ForEachHit(song.hat, bar, [&](int step, int, char symbol) {
      mixer.AddHat(barStart + step * stepSeconds, symbol == 'o' ? 0.25f : 0.2f, symbol == 'o');
    });
  }

  const double songSeconds = song.bars * barSeconds;
  const double beatSeconds = stepSeconds * 4;
  for (int bar = song.melodyFromBar; bar < song.bars; bar += song.melodyBars) {
    for (const Note& note : song.melody) {
      const double start = bar * barSeconds + note.beat * beatSeconds;
      if (start >= songSeconds) break;
      const int midiNote = song.key + note.pitch;
      mixer.AddNote(song.leadVoice, start, note.length * beatSeconds, {&midiNote, 1}, 1);
    }
  }

  auto clip = std::make_shared<engine::AudioClip>();
  clip->name = song.name;
  clip->sampleRate = kRate;
  clip->channels = 1;
  clip->samples = mixer.Finish(0.89f);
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
      .bassVoice = {Wave::Square, 0.003f, 0.15f, 0.4f, 0.03f, 700, 0.6f},
      .chordVoice = {Wave::Square, 0.003f, 0.08f, 0.0f, 0.05f, 1800, 0.1f},
      .leadVoice = {Wave::Triangle, 0.005f, 0.2f, 0.5f, 0.08f, 4000, 0.45f},
      .bass = "x..x..o.x.o..x5.",
      .comp = "....x.......x.x.",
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

std::shared_ptr<const engine::AudioClip> TitleMusic() {
  static const auto clip = BuildTitleMusic();
  return clip;
}

std::shared_ptr<const engine::AudioClip> RadioTrack(int index) {
  static const auto tracks = [] {
    std::array<std::shared_ptr<const engine::AudioClip>, kRadioTrackCount> built;
    for (int i = 0; i < kRadioTrackCount; ++i) built[i] = BuildRadioTrack(i);
    return built;
  }();
  if (index < 0 || index >= kRadioTrackCount) return nullptr;
  return tracks[index];
}

std::shared_ptr<const engine::AudioClip> ClickSound() {
  static const auto clip = BuildClickSound();
  return clip;
}

}  // namespace content
