#pragma once
// The city's street grid in numbers. Metres; +X east, +Z north, +Y up; the ground and
// the road surface are at y = 0.
//
// Seven streets run north-south and seven east-west, 80 m apart, so 6 x 6 blocks lie
// between them. Every street has two lanes each way; traffic keeps to the right. South
// of the grid the middle avenue runs on out of town to the jump ramp and its landing.
#include "engine/math.h"

namespace scenes::city {

constexpr int kStreets = 7;                 // each way
constexpr int kBlocks = kStreets - 1;       // each way
constexpr float kPitch = 80;                // street centre to street centre
constexpr float kRoadWidth = 14;            // kerb to kerb
constexpr float kLaneWidth = 3.5f;
constexpr float kSidewalk = 3;              // paved ring round every block
constexpr float kKerbHeight = 0.15f;
constexpr float kBlockSize = kPitch - kRoadWidth;    // slab, sidewalk included
constexpr float kLotSize = kBlockSize - 2 * kSidewalk;
constexpr float kHalfExtent = (kStreets - 1) * kPitch / 2;  // outermost street centres
constexpr float kMarkingHeight = 0.02f;     // paint sits just above the asphalt
constexpr float kFloorHeight = 3.2f;
// The world ends at a barrier this far out from the middle each way, round the grid,
// the ramp road and its landing field.
constexpr float kWorldEdge = 600;
constexpr float kBarrierHeight = 1.1f;

// Centre line of street k (0..6), west to east or south to north.
constexpr float StreetLine(int k) { return (k - (kStreets - 1) / 2.0f) * kPitch; }
// Centre of block i (0..5) along one axis.
constexpr float BlockLine(int i) { return (i - (kBlocks - 1) / 2.0f) * kPitch; }
inline engine::Vec3 BlockCentre(int i, int j) { return {BlockLine(i), 0, BlockLine(j)}; }

// Offset of a lane's centre from the street's centre line, lane 0 next to it.
constexpr float LaneOffset(int lane) { return (lane + 0.5f) * kLaneWidth; }

// The road south to the ramp: the middle avenue (x = 0) from the grid's edge on.
constexpr float kRampRoadEnd = -520;        // z where the landing field ends
constexpr float kRampToeZ = -330;           // the ramp starts rising here (southwards)
constexpr float kRampLength = 16;
constexpr float kRampHeight = 3.2f;
constexpr float kRampWidth = 9;
// The landing: a mound across the road beyond the ramp, climbed gently from the foot of
// the ramp's lip (a short jump rolls up it), then a flat top long enough that a car
// leaving the lip at full speed comes down on it, not on the climb (which would throw it
// up again), and a long slope down.
constexpr float kLandingStartZ = kRampToeZ - kRampLength;
constexpr float kLandingBack = 12;
constexpr float kLandingTop = 14;
constexpr float kLandingLength = 34;
constexpr float kLandingHeight = 2.6f;
constexpr float kLandingWidth = kRampWidth + 6;

// True where a car stands on a street or junction of the grid (or the ramp road).
bool OnRoad(engine::Vec3 p);

}  // namespace scenes::city
