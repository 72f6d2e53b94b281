// Kamion: trucks, cargo and the open city.
#include <cstdio>

#include "app/game_app.h"
#include "app/options.h"

// Status 2 means the command line did not parse and 0 that help was printed; otherwise the status
// comes from RunGame.
int main(int argc, char** argv) {
  std::string error;
  auto options = app::ParseOptions(argc, argv, error);
  if (!options) {
    std::fprintf(stderr, "kamion: %s\n%s", error.c_str(), app::UsageText().c_str());
    return 2;
  }
  if (options->help) {
    std::printf("%s", app::UsageText().c_str());
    return 0;
  }
  return app::RunGame(*options);
}
