/*
 * Reports a node's links as the names of the neighbouring objects, an empty string standing for no
 * neighbour.
 */
#include "kits/ai/path_node.h"

#include "engine/game_object.h"

namespace ai {

void PathNode::Describe(engine::Fields& fields) const {
  fields.Add("next", nextNode ? nextNode->gameObject().name() : std::string());
  fields.Add("previous", previousNode ? previousNode->gameObject().name() : std::string());
  fields.Add("brake", nodeSetting.brake);
}

}  // namespace ai
