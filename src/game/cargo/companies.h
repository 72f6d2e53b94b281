#pragma once
// A freight company as the job board knows it: the place name its yard gives the place
// holder, the one-letter code its delivery zones are named with, and the name the board
// shows when a job goes there. The level's table of companies is scene data; the board
// holds its own copy.

namespace game::cargo {

struct Company {
  const char* placeName;
  const char* code;
  const char* displayName;
};

// Destination indices a pickup draws from: 0 to 6, so every list holds at least seven.
inline constexpr int kDestinationsPerCompany = 7;

}  // namespace game::cargo
