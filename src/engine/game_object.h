#pragma once
// A scene object: name, tag, place in the hierarchy, transform, active flags and the
// components attached to it. Objects are owned by their scene and created through it.
// World transforms are worked out when asked for and kept until this object's local
// transform, or that of an object above it, or its parent changes.
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {

class Scene;

class GameObject {
 public:
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag);
  // Names from the root down, joined by '/'.
  std::string Path() const;

  Scene& scene() const { return *scene_; }
  GameObject* parent() const { return parent_; }
  const std::vector<GameObject*>& children() const { return children_; }
  // A null parent makes the object a root. The local transform is kept as it is. An
  // object cannot go under itself or its own children (refused with a log line).
  void SetParent(GameObject* parent);
  // The first child with this name, or a '/'-separated path of names below this object.
  GameObject* FindChild(const std::string& path) const;

  // Creation order within the scene.
  uint64_t orderKey() const { return serial_ << kComponentBits; }

  // A static object stays where it is and looks as it is: its renderers are drawn from
  // data made once. Moving it, showing or hiding it, or setting its renderers' materials
  // is allowed and remakes that data; swapping a static renderer's mesh or its `enabled`
  // flag needs scene().MarkStaticChanged().
  bool isStatic() const { return static_; }
  void SetStatic(bool isStatic);

  // --- transform -------------------------------------------------------------
  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  Vec3 localEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    TransformChanged();
  }
  void SetLocalRotation(Quat q) {
    localRotation_ = q;
    TransformChanged();
  }
  void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(Quat::Euler(degrees)); }
  void SetLocalScale(Vec3 s) {
    localScale_ = s;
    TransformChanged();
  }

  Vec3 position() const { return World().position; }
  Quat rotation() const { return World().rotation; }
  void SetPosition(Vec3 world);
  void SetRotation(Quat world);
  const Mat4& WorldMatrix() const { return World().matrix; }
  Vec3 forward() const { return rotation().Rotate({0, 0, 1}); }
  Vec3 up() const { return rotation().Rotate({0, 1, 0}); }
  Vec3 right() const { return rotation().Rotate({1, 0, 0}); }

  // --- activity --------------------------------------------------------------
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  bool destroyed() const { return destroyed_; }

  // --- components ------------------------------------------------------------
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    Attach(std::move(owned));
    return ref;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  // This object first, then its children depth-first; hidden objects only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto* child : children_)
      if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (auto* child : children_) child->GetComponentsInChildren(out, includeInactive);
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Shared with every Ref to this object or its components; false once destroyed.
  const std::shared_ptr<bool>& lifeToken() const { return alive_; }

 private:
  friend class Scene;
  static constexpr int kComponentBits = 20;
  GameObject(Scene& scene, std::string name, uint64_t serial);

  struct WorldTransform {
    Mat4 matrix;
    Vec3 position;
    Quat rotation;
  };
  const WorldTransform& World() const {
    if (worldStale_) UpdateWorld();
    return world_;
  }
  void UpdateWorld() const;
  // Marks this object's world transform and those below it as out of date.
  void TransformChanged();

  void Attach(std::unique_ptr<Component> component);
  // Flags this object and the objects below it shown or hidden, then runs their hooks.
  void PropagateActive(bool activeInHierarchy);
  // Sets the flag here and below, listing (parents first) every object whose flag changed.
  void SetActiveFlags(bool activeInHierarchy, std::vector<GameObject*>& changed);
  // Brings each component in line with the object's flag: created and enabled while it is
  // shown, disabled while it is hidden.
  void RunActivityHooks();
  // OnCreated (the first time; deferred to the commit inside a build step) and OnEnabled
  // for a component of a shown object; OnDisabled for one that was enabled.
  void StartComponent(Component& component);
  void StopComponent(Component& component);
  // When the scene starts: creates and enables the components of this shown object and
  // of its shown children. Their active flags are already right; only the hooks are due.
  void StartShown();
  // At a build step's commit: the marked objects' components here and below, children
  // before parents.
  void StartBuilt(const std::unordered_set<const GameObject*>& marked);
  void MarkDestroyed();

  Scene* scene_;
  uint64_t serial_;
  std::string name_;
  std::string tag_;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  Vec3 localPosition_{};
  Quat localRotation_{};
  Vec3 localScale_{1, 1, 1};
  // Stale here means stale below too: a child is brought up to date only after its parent.
  mutable WorldTransform world_;
  mutable bool worldStale_ = true;
  bool static_ = false;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyed_ = false;
  std::vector<std::unique_ptr<Component>> components_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engine
