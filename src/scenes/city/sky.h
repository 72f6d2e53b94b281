#pragma once
// The sky over the city: a dome painted as a panorama, from the haze at the horizon (the
// fog's colour, so fogged streets fade into it) to a deep blue overhead, with fair-weather
// clouds and the sun where the city's light comes from, and two rings of distant hills.
// It draws behind everything, centred on the eye (a sky material). The same sky, with the
// city's skyline and streets below it, is what the cars' paint and glass mirror.
#include <memory>

#include "engine/math.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace scenes::city {

std::shared_ptr<engine::Mesh> SkyMesh();
// `towardsSun`: the unit direction from the city to the sun.
std::shared_ptr<engine::Material> SkyMaterial(engine::Vec3 towardsSun);
// The sun's environment (engine::Light::environment) over the city.
std::shared_ptr<engine::Texture> CityEnvironment(engine::Vec3 towardsSun);

}  // namespace scenes::city
