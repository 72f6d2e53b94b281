#pragma once
// Render tests start the whole game offscreen (app::StartOffscreenGame) and skip where
// no offscreen renderer can be had, except in CI, where they fail.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/offscreen_game.h"

// In a fixture's SetUp: starts `game`, or skips the test (in CI, where the offscreen
// renderer must work, fails it instead).
#define START_OFFSCREEN_GAME_OR_SKIP(game)                                   \
  do {                                                                       \
    std::string startError;                                                  \
    game = app::StartOffscreenGame(&startError);                             \
    if (!game && std::getenv("CI")) FAIL() << "no offscreen renderer: " << startError; \
    if (!game) GTEST_SKIP() << "no offscreen renderer: " << startError;     \
  } while (false)
