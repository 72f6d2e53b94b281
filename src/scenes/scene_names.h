#pragma once
// The names the scenes are registered under.

namespace scenes {

inline constexpr const char* kSplash = "Splash";
inline constexpr const char* kGarage = "NewGarageScene";
inline constexpr const char* kLoading = "Loading";
// The city level; every mode opens it until the drift and ramp tracks have their own.
inline constexpr const char* kCityLevel = "CityLevel";

}  // namespace scenes
