#pragma once
// The builders of each kind of placement, adding its shapes to a scenery mesh in the
// placement's own frame (the caller sets it to the placement's `where` and `yaw`).
#include "scenes/city/placement.h"
#include "scenes/city/scenery.h"

namespace scenes::city {

// Adds any merged placement (see What) to its area's scenery; named places add the
// parts that do not move (fences, signs, canopies). The jump ramp is not scenery.
void AddScenery(Scenery& s, const Placement& p);

void AddStreet(Scenery& s, const Placement& p);
void AddJunction(Scenery& s, const Placement& p);
void AddBlock(Scenery& s, const Placement& p);
void AddPark(Scenery& s, const Placement& p);
void AddBuilding(Scenery& s, const Placement& p);
void AddTree(Scenery& s, const Placement& p);
void AddStreetLight(Scenery& s);
void AddStreetSign(Scenery& s, const Placement& p);
void AddParkedCar(Scenery& s, const Placement& p);
void AddBench(Scenery& s);
void AddContainer(Scenery& s, const Placement& p);
void AddYard(Scenery& s, const Placement& p);
void AddFuelStation(Scenery& s, const Placement& p);
void AddDriftLot(Scenery& s, const Placement& p);
void AddLanding(Scenery& s, const Placement& p);
// The simpler solid shapes of a placement, for the area's static collider.
void AddSolids(Scenery& s, const Placement& p);
// The ramp in its own frame (the object carries the placement's position and turn).
void AddRamp(Scenery& s, const Placement& p);
// A sign board facing local +Z (and -Z) with its top edge at `top`.
void AddSignBoard(Scenery& s, engine::Vec3 centre, float width, float height, const std::string& label);

}  // namespace scenes::city
