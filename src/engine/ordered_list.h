#pragma once
// Members in creation order: each member has a key that grows with creation (its
// object's serial, then its place on the object), and the list stays sorted by it.
// A removal leaves a hole, so a walk in progress keeps its place; holes are squeezed
// out once they are many and no walk is running. Adding or removing twice is harmless.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

template <class T>
class OrderedList {
 public:
  void Add(T& item) {
    const uint64_t key = item.orderKey();
    if (entries_.empty() || entries_.back().key < key) {
      entries_.push_back({key, &item});
      return;
    }
    auto it = Find(key);
    if (it != entries_.end() && it->key == key) {
      if (!it->item) {
        it->item = &item;
        --holes_;
      }
      return;
    }
    entries_.insert(it, {key, &item});
    ++shifts_;
  }

  void Remove(T& item) {
    auto it = Find(item.orderKey());
    if (it == entries_.end() || it->item != &item) return;
    it->item = nullptr;
    ++holes_;
    MaybeCompact();
  }

  std::size_t size() const { return entries_.size() - holes_; }
  bool empty() const { return size() == 0; }

  T* First() const {
    for (const Entry& e : entries_)
      if (e.item) return e.item;
    return nullptr;
  }

  // Calls fn for each member whose key is below `keyLimit`, in key order. Members that
  // join during the walk are met when their key comes up; removed ones are skipped.
  template <class Fn>
  void ForEach(uint64_t keyLimit, Fn&& fn) {
    ++walking_;
    for (std::size_t i = 0; i < entries_.size();) {
      const Entry e = entries_[i];
      if (e.key >= keyLimit) break;
      if (!e.item) {
        ++i;
        continue;
      }
      const uint64_t shifts = shifts_;
      fn(*e.item);
      if (shifts == shifts_) {
        ++i;
      } else {
        i = static_cast<std::size_t>(
            std::upper_bound(entries_.begin(), entries_.end(), e.key,
                             [](uint64_t k, const Entry& x) { return k < x.key; }) -
            entries_.begin());
      }
    }
    --walking_;
    MaybeCompact();
  }

  // Read-only walk: the callback must not change this list.
  template <class Fn>
  void ForEach(Fn&& fn) const {
    for (const Entry& e : entries_)
      if (e.item) fn(*e.item);
  }

 private:
  struct Entry {
    uint64_t key;
    T* item;
  };

  typename std::vector<Entry>::iterator Find(uint64_t key) {
    return std::lower_bound(entries_.begin(), entries_.end(), key,
                            [](const Entry& x, uint64_t k) { return x.key < k; });
  }

  void MaybeCompact() {
    if (walking_ > 0 || holes_ < 16 || holes_ * 4 < entries_.size()) return;
    std::erase_if(entries_, [](const Entry& e) { return e.item == nullptr; });
    holes_ = 0;
  }

  std::vector<Entry> entries_;
  std::size_t holes_ = 0;
  uint64_t shifts_ = 0;  // inserts before the end, after which a walk finds its place again
  int walking_ = 0;
};

}  // namespace engine
