/*
 * Turns the real times of a run's frames into a FrameMeasure, then formats that as a single line
 * of text. Summarize sorts its own copy once, and the median, percentile and maximum all read that
 * order.
 */
#include "app/frame_measure.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace app {
namespace {

// Nearest-rank percentile of sorted values: the smallest value that at least `p` of
// them do not exceed.
double Percentile(const std::vector<double>& sorted, double p) {
  if (sorted.empty()) return 0;
  auto rank = static_cast<std::size_t>(std::ceil(p * static_cast<double>(sorted.size())));
  // Ranks count from 1: ten values at 0.95 give ceil(9.5) = 10, so index 9, the longest. The clamp
  // lifts a rank of 0, which would wrap the index.
  return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

}  // namespace

FrameMeasure Summarize(std::vector<double> frameSeconds, double seconds) {
  FrameMeasure m;
  m.frames = static_cast<int>(frameSeconds.size());
  m.seconds = seconds;
  if (frameSeconds.empty()) return m;
  std::sort(frameSeconds.begin(), frameSeconds.end());
  const std::size_t n = frameSeconds.size();
  const double median = n % 2 ? frameSeconds[n / 2] : 0.5 * (frameSeconds[n / 2 - 1] + frameSeconds[n / 2]);
  m.medianMs = median * 1000;
  m.p95Ms = Percentile(frameSeconds, 0.95) * 1000;
  m.maxMs = frameSeconds.back() * 1000;
  // Comes from the wall time passed in, not from the sum of the frames.
  m.fps = seconds > 0 ? static_cast<double>(n) / seconds : 0;
  return m;
}

std::string MeasureLine(const FrameMeasure& m, const engine::RenderStats& stats) {
  char buf[200];
  std::snprintf(buf, sizeof buf, "measure fps %.2f median_ms %.2f p95_ms %.2f frames %d seconds %.2f draw_calls %d triangles %lld"
                " max_ms %.2f",
                m.fps, m.medianMs, m.p95Ms, m.frames, m.seconds, stats.drawCalls, stats.triangles, m.maxMs);
  return buf;
}

}  // namespace app
