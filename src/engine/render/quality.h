#pragma once
// What a quality level (RenderSettings::qualityLevel 0..5) turns on: the most picture
// for the time on a phone's weakest GPU and on a software renderer. 0 is plain (lit,
// fogged, small far things left out, the 3D view drawn at 65 % of the frame's width and
// height and stretched to it under a sharp UI); 1 keeps smaller far things (and filters far
// textures sharper on a GPU); 2 smooths edges
// (multisampled at full size on a GPU, while stretching on a software renderer); 3 keeps
// smaller far things; 4 adds flat shadows of the moving things (cars) near the camera on
// the ground under them; 5 adds the scenery's shadows from a shadow map, their edges
// filtered, and moving things' shadows further. Each level leaves more skid marks and
// smoke behind a sliding car.
namespace engine {

struct QualityPreset {
  bool antiAlias = false;         // smoothed edges (multisampling on a GPU, else in the stretching pass)
  // Moving things within this many metres of the eye cast a flat shadow onto the ground
  // under them; 0: none.
  float groundShadowDistance = 0;
  // The scenery's shadows: a shadow map of this size (0: none) and their reach from the
  // eye in metres.
  int shadowMapSize = 0;
  float shadowDistance = 0;
  bool anisotropic = false;      // sharper far textures (on a GPU only: a software renderer pays dearly)
  // Things that would cover fewer pixels than this (their bounding sphere's height on a
  // 720-line picture) are left out.
  float minPixels = 0;
  // The 3D view is drawn at this fraction of the frame's width and height and stretched
  // to it; the UI stays sharp. A GPU that multisamples draws it at full size.
  float renderScale = 1;
  // Sliding tyres leave this many pieces of skid mark on the road (the oldest go first)
  // and raise at most this many puffs of smoke at once.
  int tyreMarks = 120;
  int smokePuffs = 0;
};
QualityPreset PresetFor(int qualityLevel);

}  // namespace engine
