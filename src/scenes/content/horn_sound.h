#pragma once
// The car horn: a two-tone blare (the classic pair of notes a major third apart),
// built once in code; it loops without a seam.
#include <memory>

#include "engine/audio/audio_clip.h"

namespace content {

std::shared_ptr<const engine::AudioClip> HornSound();

}  // namespace content
