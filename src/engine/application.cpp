/*
 * Opens links by handing them to a launcher and keeps track of the programs started. OpenLink vets
 * the address first, then calls the launcher, which is StartProgram unless SetLauncher replaced
 * it. StartProgram stores each child's pid until ReapChildren finds it ended.
 */
#include "engine/application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>

#include "engine/log.h"

extern char** environ;

namespace engine {

Application::Application()
    : launcher_([this](const std::vector<std::string>& argv) { return StartProgram(argv); }) {}

bool Application::IsOpenableLink(const std::string& url) {
  auto startsWith = [&](const char* prefix) {
    std::string p(prefix);
    if (url.size() <= p.size()) return false;
    return std::equal(p.begin(), p.end(), url.begin(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(b)) == a; });
  };
  if (!startsWith("http://") && !startsWith("https://") && !startsWith("market://")) return false;
  return std::none_of(url.begin(), url.end(), [](char c) {
    auto u = static_cast<unsigned char>(c);
    return u <= 0x20 || u == 0x7f;
  });
}

bool Application::OpenLink(const std::string& url) {
  if (!IsOpenableLink(url)) {
    LogWarning("refused to open link \"" + url + "\": only http, https and store links are opened");
    return false;
  }
  return launcher_ && launcher_({"xdg-open", url});
}

bool Application::StartProgram(const std::vector<std::string>& argv) {
  if (argv.empty()) return false;
  std::vector<char*> args;
  // These pointers borrow argv's strings, and posix_spawnp finds the end of the list by the
  // closing null.
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) {
    LogWarning("could not start " + argv[0]);
    return false;
  }
  children_.push_back(pid);
  return true;
}

// Each ended child is collected, so none lingers as a zombie; the engine asks every frame.
void Application::ReapChildren() {
  if (children_.empty()) return;
  // With WNOHANG, waitpid returns 0 for a child still running, which stays listed; a pid or -1
  // drops it.
  std::erase_if(children_, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

}  // namespace engine
