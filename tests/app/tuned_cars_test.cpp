// Two cars tuned apart keep their looks across a drive and a restart of the game: the
// script tests/scripts/tuned_cars.kms tunes them and drives, then the game is started
// again on the same store and tests/scripts/after_restart/tuned_cars.kms looks again.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "game_run.h"

namespace {
namespace fs = std::filesystem;

TEST(TunedCars, EachCarWearsItsOwnTuningAtEveryArrivalAlsoAfterARestart) {
  const fs::path store = fs::path(testing::TempDir()) / ("kamion-tuned-cars-" + std::to_string(getpid()) + ".db");
  fs::remove(store);
  const std::string scripts = (fs::path(__FILE__).parent_path().parent_path() / "scripts").string() + "/";
  const auto first = testing_support::RunGame("--prefs " + store.string() + " --fresh-prefs --script " + scripts +
                                              "tuned_cars.kms 2>&1");
  ASSERT_EQ(first.status, 0) << first.out;
  const auto again = testing_support::RunGame("--prefs " + store.string() + " --script " + scripts +
                                              "after_restart/tuned_cars.kms 2>&1");
  EXPECT_EQ(again.status, 0) << again.out;
  fs::remove(store);
}

}  // namespace
