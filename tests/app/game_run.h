#pragma once
// Runs the real game binary headless and keeps what it printed on its standard output.
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace testing_support {

struct GameRun {
  int status = -1;
  std::string out;
};

inline GameRun RunGame(const std::string& args) {
  GameRun run;
  std::string command = std::string(KAMION_BINARY) + " --headless --seed 7 " + args;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buf[4096];
  std::size_t n;
  while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) run.out.append(buf, n);
  int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

}  // namespace testing_support
