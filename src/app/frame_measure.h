#pragma once
// What `measure` reports: frames per second of real time and the median and 95th
// percentile of the frames' own times, with the last frame's draw counters.
#include <string>
#include <vector>

#include "engine/render/render_settings.h"

namespace app {

struct FrameMeasure {
  int frames = 0;
  double seconds = 0;      // real time the frames took, end to end
  double fps = 0;
  double medianMs = 0;
  double p95Ms = 0;        // 95 % of frames took at most this long
  double maxMs = 0;        // the longest frame (a scene load's worst, where one was measured)
};

// `frameSeconds`: each frame's real time; `seconds`: the wall time they spanned.
FrameMeasure Summarize(std::vector<double> frameSeconds, double seconds);

// One line: "measure fps F median_ms M p95_ms P frames N seconds S draw_calls D triangles T
// max_ms X".
std::string MeasureLine(const FrameMeasure& m, const engine::RenderStats& stats);

}  // namespace app
