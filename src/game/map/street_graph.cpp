#include "game/map/street_graph.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <queue>
#include <utility>

namespace game {
namespace {

using engine::Vec3;

// Metres a turn adds to a way: enough to tell equally long ways apart, never enough to
// make a longer one win.
constexpr float kTurnCost = 0.01f;

float GroundLength(Vec3 v) { return std::sqrt(v.x * v.x + v.z * v.z); }

// How far along the piece a..b (0..1) its point nearest to p lies, on the ground.
float Along(Vec3 a, Vec3 b, Vec3 p) {
  const float dx = b.x - a.x, dz = b.z - a.z;
  const float lengthSquared = dx * dx + dz * dz;
  if (lengthSquared <= 0) return 0;
  return std::clamp(((p.x - a.x) * dx + (p.z - a.z) * dz) / lengthSquared, 0.0f, 1.0f);
}

Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }

bool Turns(Vec3 in, Vec3 out) {
  const float lengths = GroundLength(in) * GroundLength(out);
  if (lengths <= 0) return false;
  return (in.x * out.x + in.z * out.z) / lengths < 0.999f;
}

}  // namespace

int StreetGraph::AddNode(Vec3 at) {
  nodes_.push_back(at);
  edgesAt_.emplace_back();
  return nodeCount() - 1;
}

void StreetGraph::AddEdge(int a, int b) {
  if (a == b || a < 0 || b < 0 || a >= nodeCount() || b >= nodeCount()) return;
  edges_.push_back({a, b});
  const int e = static_cast<int>(edges_.size()) - 1;
  edgesAt_[static_cast<std::size_t>(a)].push_back(e);
  edgesAt_[static_cast<std::size_t>(b)].push_back(e);
}

int StreetGraph::NearestNode(Vec3 at) const {
  int best = -1;
  float bestDistance = std::numeric_limits<float>::max();
  for (int i = 0; i < nodeCount(); ++i) {
    const float d = GroundLength(node(i) - at);
    if (d < bestDistance) bestDistance = d, best = i;
  }
  return best;
}

std::pair<std::size_t, float> StreetGraph::NearestEdge(Vec3 at) const {
  std::size_t best = 0;
  float bestAlong = 0, bestDistance = std::numeric_limits<float>::max();
  for (std::size_t e = 0; e < edges_.size(); ++e) {
    const Vec3 a = node(edges_[e].a), b = node(edges_[e].b);
    const float t = Along(a, b, at);
    const float d = GroundLength(Lerp(a, b, t) - at);
    if (d < bestDistance) bestDistance = d, best = e, bestAlong = t;
  }
  return {best, bestAlong};
}

int StreetGraph::JoinAt(Vec3 at) {
  if (edges_.empty()) return -1;
  const auto [e, along] = NearestEdge(at);
  const Edge edge = edges_[e];
  const Vec3 a = node(edge.a), b = node(edge.b), point = Lerp(a, b, along);
  if (GroundLength(point - a) <= 0.5f) return edge.a;
  if (GroundLength(point - b) <= 0.5f) return edge.b;
  // Edge e now ends at the new node; a new edge goes on from there to the old end.
  const int middle = AddNode(point);
  edges_[e].b = middle;
  auto& atB = edgesAt_[static_cast<std::size_t>(edge.b)];
  atB.erase(std::remove(atB.begin(), atB.end(), static_cast<int>(e)), atB.end());
  edgesAt_[static_cast<std::size_t>(middle)].push_back(static_cast<int>(e));
  AddEdge(middle, edge.b);
  return middle;
}

std::vector<Vec3> StreetGraph::Route(Vec3 from, int to) const {
  if (edges_.empty() || to < 0 || to >= nodeCount()) return {};

  // Where `from` joins the streets: the nearest point of the nearest piece.
  const auto [joinEdge, along] = NearestEdge(from);
  const Vec3 ja = node(edges_[joinEdge].a), jb = node(edges_[joinEdge].b);
  const Vec3 join = Lerp(ja, jb, along);

  // Dijkstra over arrivals (a node reached along a heading), so that turns can cost.
  // Arrival 2e / 2e+1: at edge e's a / b end along it; 2E and 2E+1: at the joined
  // piece's a / b end from the join.
  struct Arrival {
    int node;
    Vec3 heading;
    int previous;  // the arrival before, -1 for one from the join
  };
  const std::size_t count = 2 * edges_.size() + 2;
  std::vector<float> cost(count, std::numeric_limits<float>::max());
  std::vector<Arrival> arrivals(count, Arrival{-1, {}, -1});
  using Entry = std::pair<float, std::size_t>;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
  auto reach = [&](std::size_t index, int at, Vec3 heading, int previous, float c) {
    if (c >= cost[index]) return;
    cost[index] = c;
    arrivals[index] = {at, heading, previous};
    open.push({c, index});
  };
  reach(count - 2, edges_[joinEdge].a, ja - join, -1, GroundLength(ja - join));
  reach(count - 1, edges_[joinEdge].b, jb - join, -1, GroundLength(jb - join));

  int reached = -1;
  while (!open.empty()) {
    const auto [c, index] = open.top();
    open.pop();
    if (c > cost[index]) continue;
    const Arrival here = arrivals[index];
    if (here.node == to) {
      reached = static_cast<int>(index);
      break;
    }
    for (int e : edgesAt_[static_cast<std::size_t>(here.node)]) {
      const Edge& edge = edges_[static_cast<std::size_t>(e)];
      const bool toB = edge.a == here.node;
      const int next = toB ? edge.b : edge.a;
      const Vec3 step = node(next) - node(here.node);
      const float added = GroundLength(step) + (Turns(here.heading, step) ? kTurnCost : 0);
      reach(static_cast<std::size_t>(2 * e + (toB ? 1 : 0)), next, step, static_cast<int>(index), c + added);
    }
  }
  if (reached < 0) return {};

  std::vector<Arrival> way;
  for (int i = reached; i >= 0; i = arrivals[static_cast<std::size_t>(i)].previous)
    way.push_back(arrivals[static_cast<std::size_t>(i)]);
  std::reverse(way.begin(), way.end());

  std::vector<Vec3> points{from};
  if (GroundLength(join - from) > 0.5f) points.push_back(join);
  for (std::size_t i = 0; i < way.size(); ++i) {
    const Vec3 at = node(way[i].node);
    // A node passed straight through is no point of the way.
    if (i + 1 < way.size() && !Turns(way[i].heading, way[i + 1].heading)) continue;
    if (GroundLength(at - points.back()) > 0.01f) points.push_back(at);
  }
  return points;
}

}  // namespace game
