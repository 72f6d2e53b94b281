// The log says each of a few recurring lines once, however per-frame handlers
// interleave them, and says a line again once it has dropped out of memory.
#include "engine/log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_fixture.h"

namespace engine {
namespace {
using fixture::LogCapture;

TEST(Log, RecurringLinesAreSaidOnceAndForgottenLinesAgain) {
  struct Case {
    const char* name;
    std::vector<std::string> said;
    std::vector<std::string> logged;
  } cases[] = {
      {"one line every frame", {"a", "a", "a"}, {"a"}},
      {"two handlers taking turns", {"a", "b", "a", "b", "a", "b"}, {"a", "b"}},
      {"three in a round", {"a", "b", "c", "a", "b", "c"}, {"a", "b", "c"}},
      {"pushed out by eight others", {"a", "1", "2", "3", "4", "5", "6", "7", "8", "a"},
       {"a", "1", "2", "3", "4", "5", "6", "7", "8", "a"}},
      {"kept by seven others", {"a", "1", "2", "3", "4", "5", "6", "7", "a"},
       {"a", "1", "2", "3", "4", "5", "6", "7"}},
  };
  for (const auto& c : cases) {
    LogCapture capture;
    for (const auto& line : c.said) LogWarning(line);
    EXPECT_EQ(capture.lines, c.logged) << c.name;
  }
}

}  // namespace
}  // namespace engine
