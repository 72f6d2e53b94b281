#pragma once
// The tanker trailer's looks, in the trailer's own space (+Z towards the truck, the
// ground at y = 0): a barrel with dished ends on a ladder chassis, made once and shared
// by every trailer of the run (the engine keeps them).
//   tank   the barrel and its dished ends (painted in the company's colour)
//   trim   steel: bands round the barrel, manhole domes, the walkway, the rear ladder
//   frame  dark: the chassis beams and crossmembers, the coupling plate, the landing
//          legs, mudguards, side guards and the rear bumper
//   lamps  the tail lamps (lit)
#include <memory>

#include "engine/render/mesh.h"

namespace engine {
class Engine;
}

namespace content {

struct TankerMeshes {
  std::shared_ptr<engine::Mesh> tank, trim, frame, lamps;
};

// `length`: the trailer's, end to end; the barrel sits with its axis at `axisHeight`.
const TankerMeshes& Tanker(engine::Engine& engine, float length, float axisHeight);

}  // namespace content
