// Opening links: only http, https and store links, with no spaces or control
// characters, handed to the launcher as an argument vector (never a shell line).
#include "engine/application.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine_fixture.h"

namespace engine {
namespace {
using fixture::LogCapture;

TEST(OpenLink, OpensOnlyWebAndStoreLinksThroughTheLauncher) {
  struct Case {
    std::string url;
    bool opened;
  };
  const Case cases[] = {
      {"https://kamion.example/privacy", true},
      {"http://kamion.example", true},
      {"HTTPS://KAMION.EXAMPLE/", true},
      {"market://details?id=com.example.kamion", true},
      {"https://kamion.example/a?b=c&d=$(reboot)", true},  // harmless without a shell
      {"", false},
      {"https://", false},
      {"kamion.example", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://kamion.example", false},
      {"intent://kamion.example#Intent;end", false},
      {"httpsx://kamion.example", false},
      {" https://kamion.example", false},
      {"https://kamion.example/two words", false},
      {"https://kamion.example/\n--new-window", false},
      {"https://kamion.example/\ttab", false},
      {std::string("https://kamion.example/\0x", 25), false},
      {"https://kamion.example/\x7f", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.url));
    LogCapture logs;
    std::vector<std::vector<std::string>> launched;
    Application app;
    app.SetLauncher([&](const std::vector<std::string>& argv) {
      launched.push_back(argv);
      return true;
    });
    EXPECT_EQ(app.OpenLink(c.url), c.opened);
    EXPECT_EQ(Application::IsOpenableLink(c.url), c.opened);
    if (c.opened) {
      ASSERT_EQ(launched.size(), 1u);
      ASSERT_EQ(launched[0].size(), 2u);
      EXPECT_EQ(launched[0][1], c.url) << "the link is one argument, untouched";
      EXPECT_TRUE(logs.lines.empty());
    } else {
      EXPECT_TRUE(launched.empty());
      EXPECT_EQ(logs.lines.size(), 1u) << "a refused link is logged";
    }
  }
}

TEST(OpenLink, ReportsALauncherThatFails) {
  Application app;
  app.SetLauncher([](const std::vector<std::string>&) { return false; });
  EXPECT_FALSE(app.OpenLink("https://kamion.example"));
}

// Every opened link starts a program; each one that ends is collected by the running
// game, so none is left behind as a zombie.
TEST(OpenLink, ProgramsThatEndAreReapedByTheRunningGame) {
  fixture::EngineFixture f;
  f.Start([](Scene&) {});
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(f.engine.app().StartProgram({"true"}));
  EXPECT_FALSE(f.engine.app().StartProgram({"kamion-no-such-program"}));
  EXPECT_EQ(f.engine.app().runningChildren(), 3u);
  for (int frame = 0; frame < 5000 && f.engine.app().runningChildren() > 0; ++frame) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    f.Frames(1);
  }
  EXPECT_EQ(f.engine.app().runningChildren(), 0u);
  errno = 0;
  EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1) << "a child was left unreaped";
  EXPECT_EQ(errno, ECHILD);
}

}  // namespace
}  // namespace engine
