#pragma once
// The sky over the city: a dome with a gradient from the haze at the horizon (the fog's
// colour, so fogged streets fade into it) to a deep blue overhead, and two rings of
// distant hills. It draws behind everything, centred on the eye (a sky material).
#include <memory>

#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace scenes::city {

std::shared_ptr<engine::Mesh> SkyMesh();
std::shared_ptr<engine::Material> SkyMaterial();

}  // namespace scenes::city
