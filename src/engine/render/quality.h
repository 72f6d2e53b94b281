#pragma once
// What a quality level (RenderSettings::qualityLevel 0..5) turns on: the most picture
// for the time on a phone's weakest GPU and on a software renderer. 0 is plain (lit,
// fogged, small far things left out, the 3D view drawn at 70 % of the frame's width and
// height and stretched to it under a sharp UI); 1 draws it at 80 %; 2 smooths edges
// (multisampled at full size on a GPU, while stretching on a software renderer); 3 keeps
// smaller far things; 4 adds shadows of the moving things (cars) near the camera; 5 adds
// the scenery's shadows, softer and further.
namespace engine {

struct QualityPreset {
  bool antiAlias = false;         // smoothed edges (multisampling on a GPU, else in the stretching pass)
  int shadowMapSize = 0;          // 0: no shadows
  int shadowTaps = 1;             // filtered lookups per shaded pixel
  float shadowDistance = 0;       // metres from the eye
  bool staticShadowCasters = false;  // scenery casts too, not only moving things
  bool anisotropic = false;      // sharper far textures (on a GPU only: a software renderer pays dearly)
  // Things that would cover fewer pixels than this (their bounding sphere's height on a
  // 720-line picture) are left out.
  float minPixels = 0;
  // The 3D view is drawn at this fraction of the frame's width and height and stretched
  // to it; the UI stays sharp. A GPU that multisamples draws it at full size.
  float renderScale = 1;
};
QualityPreset PresetFor(int qualityLevel);

}  // namespace engine
