#pragma once
// What a scene's loading stage makes, or why it could not: the stage's result (Made<T>),
// the failure (LoadFailure: the path of the object it missed) and the handoff through
// which the later stages of the recipe read what an earlier one made. require.h finds
// what a stage needs with the failure to return when it is missing.
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace engine {

struct LoadFailure {
  std::string message;
};

// How a stage that hands nothing on ends: nothing, or its failure.
using StageEnd = std::optional<LoadFailure>;

// The failure of a stage that needed the object at `path` and found none.
LoadFailure MissingObject(const std::string& path);

template <class T>
class Made {
 public:
  using value_type = T;
  Made(T made) : made_(std::move(made)) {}  // NOLINT: a stage returns what it made
  Made(LoadFailure failure) : failure_(std::move(failure)) {}  // NOLINT: or why it failed

  explicit operator bool() const { return made_.has_value(); }
  T& operator*() { return *made_; }
  const T& operator*() const { return *made_; }
  T* operator->() { return &*made_; }
  const T* operator->() const { return &*made_; }
  const LoadFailure& failure() const { return failure_; }

 private:
  std::optional<T> made_;
  LoadFailure failure_;
};

// What an earlier stage made; read only by the stages after it, which run once it is.
template <class T>
class Handoff {
 public:
  Handoff() : made_(std::make_shared<std::optional<T>>()) {}
  const T& operator*() const { return **made_; }
  const T* operator->() const { return &**made_; }
  void Fill(T made) const { *made_ = std::move(made); }

 private:
  std::shared_ptr<std::optional<T>> made_;
};

}  // namespace engine
