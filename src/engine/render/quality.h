#pragma once
// What a quality level (RenderSettings::qualityLevel 0..5) turns on.
namespace engine {

struct QualityPreset {
  int msaaSamples = 0;    // 0: no anti-aliasing
  int shadowMapSize = 0;  // 0: no shadows
  int shadowTaps = 1;     // filtered lookups per shaded pixel
  float shadowDistance = 0;
  bool anisotropic = false;
};
QualityPreset PresetFor(int qualityLevel);

}  // namespace engine
