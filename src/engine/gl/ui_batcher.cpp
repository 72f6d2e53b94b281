#include "engine/gl/ui_batcher.h"

#include <algorithm>

namespace engine {
namespace {

// How far back a quad looks for a batch of its kind; bounds the work per quad.
constexpr std::size_t kLookback = 24;

UiBounds BoundsOf(const UiVertex (&quad)[4]) {
  UiBounds b{quad[0].x, quad[0].y, quad[0].x, quad[0].y};
  for (const UiVertex& v : quad) b.Grow({v.x, v.y, v.x, v.y});
  return b;
}

}  // namespace

void UiBounds::Grow(const UiBounds& o) {
  x0 = std::min(x0, o.x0);
  y0 = std::min(y0, o.y0);
  x1 = std::max(x1, o.x1);
  y1 = std::max(y1, o.y1);
}

bool UiBatcher::Covers(const Batch& batch, const UiBounds& box) const {
  if (!batch.bounds.Overlaps(box)) return false;
  return std::any_of(batch.quads.begin(), batch.quads.end(), [&](const UiBounds& q) { return q.Overlaps(box); });
}

UiBatcher::Batch& UiBatcher::BatchFor(const UiBatchKey& key, const UiBounds& box) {
  // Back from the newest batch: join one of the same kind, or else start one just after
  // the last batch the quad must be drawn over.
  const std::size_t stop = used_ > kLookback ? used_ - kLookback : 0;
  std::size_t at = stop;
  for (std::size_t i = used_; i-- > stop;) {
    Batch& b = batches_[i];
    if (b.key == key && b.quads.size() < static_cast<std::size_t>(kMaxQuads)) return b;
    if (b.key == key || Covers(b, box)) {
      at = i + 1;
      break;
    }
  }
  if (used_ == batches_.size()) batches_.emplace_back();
  // The spare batch at the end moves into place; the later ones move up one.
  std::rotate(batches_.begin() + static_cast<long>(at), batches_.begin() + static_cast<long>(used_),
              batches_.begin() + static_cast<long>(used_) + 1);
  ++used_;
  Batch& b = batches_[at];
  b.key = key;
  b.vertices.clear();
  b.quads.clear();
  b.bounds = box;
  return b;
}

void UiBatcher::Add(const UiBatchKey& key, const UiVertex (&quad)[4]) {
  const UiBounds box = BoundsOf(quad);
  Batch& batch = BatchFor(key, box);
  batch.vertices.insert(batch.vertices.end(), quad, quad + 4);
  batch.quads.push_back(box);
  batch.bounds.Grow(box);
}

}  // namespace engine
