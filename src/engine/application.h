#pragma once
// Quitting, and opening links in the platform's browser or store app.
#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Application {
 public:
  // Starts a program with an argument vector; never through a shell.
  using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

  Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  void Quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // Only http, https and store ("market:") links are opened; anything else, or a link
  // with spaces or control characters, is refused with a log line.
  static bool IsOpenableLink(const std::string& url);
  bool OpenLink(const std::string& url);
  void SetLauncher(Launcher launcher) { launcher_ = std::move(launcher); }

  // Runs argv[0] found on PATH with the given arguments, without a shell, and does not
  // wait for it; the default launcher. ReapChildren collects the ones that ended.
  bool StartProgram(const std::vector<std::string>& argv);
  void ReapChildren();
  std::size_t runningChildren() const { return children_.size(); }

 private:
  bool quitRequested_ = false;
  Launcher launcher_;
  std::vector<pid_t> children_;
};

}  // namespace engine
