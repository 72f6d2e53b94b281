#include "engine/component.h"

#include <algorithm>
#include <utility>

#include "engine/game_object.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/scene.h"

namespace engine {

Component::~Component() {
  for (auto& slot : sequences_)
    if (slot.handle) slot.handle.destroy();
}

Scene& Component::scene() const { return object_->scene(); }

Engine& Component::engine() const { return object_->scene().engine(); }

void Component::StartSequence(Sequence sequence) {
  Sequence::Handle handle = sequence.Release();
  if (!handle) return;
  if (destroyed_ || !object_->activeInHierarchy()) {
    handle.destroy();  // a hidden object runs no sequences
    return;
  }
  handle.promise().clock = &scene().engine().time();
  handle.promise().suspendedFrame = scene().engine().time().frameCount;
  sequences_.push_back({handle});
  // Run it now, up to its first wait.
  Resume(handle);
  for (auto it = sequences_.begin(); it != sequences_.end(); ++it) {
    if (it->handle != handle) continue;
    if (it->cancelled || handle.done()) {
      handle.destroy();
      sequences_.erase(it);
    }
    break;
  }
  SyncLists();
}

void Component::StopAllSequences() {
  // A sequence that is running right now (it hid its own object, or started one that
  // did) is ended when it next suspends; destroying it here would pull the frame from
  // under it.
  std::vector<SequenceSlot> kept;
  for (auto& slot : sequences_) {
    if (IsRunning(slot.handle)) {
      slot.cancelled = true;
      kept.push_back(slot);
    } else if (slot.handle) {
      slot.handle.destroy();
    }
  }
  sequences_ = std::move(kept);
  if (sequences_.empty()) SyncLists();
}

void Component::Resume(Sequence::Handle handle) {
  running_.push_back(handle);
  handle.resume();
  running_.pop_back();
  // A sequence that reached through a missing link has run to its end.
  if (const std::type_info* missing = std::exchange(handle.promise().missingLink, nullptr))
    EndedByMissingLink(*missing);
}

void Component::EndedByMissingLink(const std::type_info& target) {
  if (std::exchange(reportedMissingLink_, true)) return;
  std::string linked = TypeName(target);
  if (!linked.empty() && linked.back() == '*') linked.pop_back();
  LogError(TypeName(typeid(*this)) + " on \"" + gameObject().Path() + "\" reached through a missing link to " +
           linked + ": that handler ended there");
}

void Component::SyncLists() {
  if (object_) object_->scene().Sync(*this);
}

bool Component::IsRunning(Sequence::Handle handle) const {
  return handle && std::find(running_.begin(), running_.end(), handle) != running_.end();
}

void Component::ResumeDueSequences() {
  const Time& clock = scene().engine().time();
  // Sequences started while we resume are appended; they already ran this frame.
  for (std::size_t i = 0; i < sequences_.size(); ++i) {
    Sequence::Handle handle = sequences_[i].handle;
    auto& promise = handle.promise();
    if (sequences_[i].cancelled || promise.suspendedFrame >= clock.frameCount) continue;
    if (clock.time + 1e-9 < promise.resumeAt) continue;
    Resume(handle);
    if (destroyed_ && sequences_.empty()) return;
    // The slot may have moved if the sequence stopped others; find it again.
    for (std::size_t j = 0; j < sequences_.size(); ++j) {
      if (sequences_[j].handle != handle) continue;
      if (sequences_[j].cancelled || handle.done()) {
        handle.destroy();
        sequences_.erase(sequences_.begin() + static_cast<std::ptrdiff_t>(j));
        if (j <= i) --i;
      }
      break;
    }
  }
  if (sequences_.empty()) SyncLists();
}

}  // namespace engine
