#include "scenes/content/road_sounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

double RmsBetween(const engine::AudioClip& clip, double from, double to) {
  const auto begin = static_cast<std::size_t>(from * clip.sampleRate);
  const auto end = std::min(clip.samples.size(), static_cast<std::size_t>(to * clip.sampleRate));
  double sum = 0;
  for (std::size_t i = begin; i < end; ++i) sum += static_cast<double>(clip.samples[i]) * clip.samples[i];
  return std::sqrt(sum / static_cast<double>(end - begin));
}

TEST(ThumpSound, IsAShortBlowThatDiesAway) {
  auto thump = content::BuildThumpSound();
  ASSERT_EQ(thump->channels, 1);
  EXPECT_LE(thump->length(), 0.5);
  for (float s : thump->samples) ASSERT_LE(std::abs(s), 0.7f);
  EXPECT_GT(RmsBetween(*thump, 0, 0.05), 0.1);
  EXPECT_LT(RmsBetween(*thump, thump->length() - 0.02, thump->length()), 0.005) << "no click at its end";
}

TEST(CityBedSound, IsASteadyQuietLoopWithoutASeam) {
  auto bed = content::BuildCityBedSound();
  ASSERT_EQ(bed->channels, 1);
  EXPECT_GE(bed->length(), 4.0);
  // Never silent, never loud: each half second within a few dB of the whole.
  const double whole = RmsBetween(*bed, 0, bed->length());
  for (double t = 0; t + 0.5 <= bed->length(); t += 0.5) {
    EXPECT_GT(RmsBetween(*bed, t, t + 0.5), whole / 2.5) << t;
    EXPECT_LT(RmsBetween(*bed, t, t + 0.5), whole * 2.5) << t;
  }
  // The wrap from the end to the start is no bigger a step than the bed makes anyway.
  float biggest = 0;
  for (std::size_t i = 1; i < bed->samples.size(); ++i)
    biggest = std::max(biggest, std::abs(bed->samples[i] - bed->samples[i - 1]));
  EXPECT_LE(std::abs(bed->samples.front() - bed->samples.back()), biggest);
}

}  // namespace
