#pragma once
// The streets as a graph: points on the ground (junctions, the street in front of a
// gate, a yard's gate, a delivery zone) joined by straight pieces of street. It finds
// the shortest way from anywhere in town to one of its points.
#include <utility>
#include <vector>

#include "engine/math.h"

namespace game {

class StreetGraph {
 public:
  int AddNode(engine::Vec3 at);
  // A straight piece of street between two nodes, driven either way.
  void AddEdge(int a, int b);

  int nodeCount() const { return static_cast<int>(nodes_.size()); }
  engine::Vec3 node(int index) const { return nodes_[static_cast<std::size_t>(index)]; }
  // The node nearest to a point (by ground distance), -1 for an empty graph.
  int NearestNode(engine::Vec3 at) const;
  // A node where the streets come nearest to `at`: the end of a piece within half a
  // metre of it, or a new node that splits the piece there. -1 without streets.
  int JoinAt(engine::Vec3 at);

  // The shortest way along the streets from `from` to node `to`: `from` itself, the
  // point where it joins the nearest piece of street, then the nodes where the way
  // turns, node `to` last. Of ways equally long it takes the one with the fewest turns.
  // Empty when no street leads there (or the graph has no streets).
  std::vector<engine::Vec3> Route(engine::Vec3 from, int to) const;

 private:
  struct Edge {
    int a, b;
  };
  // The piece nearest to `at` and how far along it (0..1) `at` comes nearest.
  std::pair<std::size_t, float> NearestEdge(engine::Vec3 at) const;

  std::vector<engine::Vec3> nodes_;
  std::vector<Edge> edges_;
  std::vector<std::vector<int>> edgesAt_;  // per node, the edges that meet there
};

}  // namespace game
