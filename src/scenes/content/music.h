#pragma once
// The game's music and UI sounds, synthesised in code: no audio files ship with the
// game. The cached getters build a clip on first use and hand out the same one after,
// for as long as the engine lives; the Build* functions make a fresh clip on every call.
#include <memory>

#include "engine/audio/audio_clip.h"

namespace engine {
class Engine;
}

namespace content {

constexpr int kRadioTrackCount = 6;

// The title screen theme; loops without a seam.
std::shared_ptr<const engine::AudioClip> TitleMusic(engine::Engine& engine);
// The cab radio's tracks, 0..kRadioTrackCount-1; the clip name is the title the radio
// shows. Null for any other index.
std::shared_ptr<const engine::AudioClip> RadioTrack(engine::Engine& engine, int index);
// The tap feedback of buttons and sliders.
std::shared_ptr<const engine::AudioClip> ClickSound(engine::Engine& engine);

std::shared_ptr<const engine::AudioClip> BuildTitleMusic();
std::shared_ptr<const engine::AudioClip> BuildRadioTrack(int index);
std::shared_ptr<const engine::AudioClip> BuildClickSound();

}  // namespace content
