/*
 * Keeps one node of the scene tree consistent while its parent, transform, active state and
 * components change. Transform setters only mark the subtree stale, and World() later has
 * UpdateWorld recompute it, parents first. Activity changes go in two steps: flags for the whole
 * subtree, then hooks, with StartComponent as the one place that runs OnCreated and OnEnabled.
 * Hooks can change the tree or the object's state, so the start paths recheck flags after them and
 * walk copies or indexes.
 */
#include "engine/game_object.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name, uint64_t serial)
    : scene_(&scene), serial_(serial), name_(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::SetTag(std::string tag) {
  if (tag == tag_) return;
  // The scene is told while tag_ still holds the old value; SyncTag below then sees the new one.
  scene_->UnindexTag(*this);
  tag_ = std::move(tag);
  scene_->SyncTag(*this);
}

void GameObject::SetStatic(bool isStatic) {
  if (static_ == isStatic) return;
  static_ = isStatic;
  scene_->MarkStaticChanged();
  for (auto& c : components_) scene_->Sync(*c);
}

std::string GameObject::Path() const {
  return parent_ ? parent_->Path() + "/" + name_ : name_;
}

void GameObject::SetParent(GameObject* parent) {
  if (parent == parent_) return;
  // Walks from the new parent up to the root. Meeting this object on the way would mean a loop,
  // and recursive walks such as Path and UpdateWorld would never end.
  for (GameObject* p = parent; p; p = p->parent_) {
    if (p == this) {
      LogError("cannot put \"" + name_ + "\" under its own child \"" + parent->name_ + "\"");
      return;
    }
  }
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  TransformChanged();
  // A destroyed object can still change parents, but its active flag stays false and no hooks run.
  if (destroyed_) return;
  bool shouldBeActive = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
  if (shouldBeActive != activeInHierarchy_) PropagateActive(shouldBeActive);
}

GameObject* GameObject::FindChild(const std::string& path) const {
  auto slash = path.find('/');
  std::string head = path.substr(0, slash);
  for (auto* child : children_) {
    if (child->destroyed_ || child->name_ != head) continue;
    if (slash == std::string::npos) return child;
    // A dead end does not stop the search: for "a/b", when the first child "a" has no "b", the
    // next child named "a" is tried.
    if (auto* found = child->FindChild(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

void GameObject::UpdateWorld() const {
  const Mat4 local = Mat4::Trs(localPosition_, localRotation_, localScale_);
  if (parent_) {
    // World() refreshes the parent first, and through it the objects above, so a fresh object
    // never sits below a stale one. TransformChanged relies on this when it stops early.
    const WorldTransform& above = parent_->World();
    world_.matrix = above.matrix * local;
    world_.position = above.matrix.TransformPoint(localPosition_);
    world_.rotation = above.rotation * localRotation_;
  } else {
    world_.matrix = local;
    world_.position = localPosition_;
    world_.rotation = localRotation_;
  }
  worldStale_ = false;
}

void GameObject::TransformChanged() {
  if (worldStale_) return;  // and so is everything below
  worldStale_ = true;
  if (static_ && !destroyed_) scene_->MarkStaticChanged();
  for (auto* child : children_) child->TransformChanged();
}

void GameObject::SetPosition(Vec3 world) {
  if (!parent_) {
    SetLocalPosition(world);
    return;
  }
  // Undoes the parent's rotation, then divides by the product of all scales above. With unrotated
  // parents, the direct one at world x 10, and scales 2 and 3, world x 22 gives offset 12 and
  // local x 12 / 6 = 2. An axis scaled to zero gets 0 instead of a division by zero.
  Vec3 offset = parent_->rotation().Inverse().Rotate(world - parent_->position());
  Vec3 s = parent_->localScale_;
  for (auto* p = parent_->parent_; p; p = p->parent_) s = s * p->localScale_;
  SetLocalPosition({s.x != 0 ? offset.x / s.x : 0, s.y != 0 ? offset.y / s.y : 0, s.z != 0 ? offset.z / s.z : 0});
}

void GameObject::SetRotation(Quat world) {
  SetLocalRotation(parent_ ? parent_->rotation().Inverse() * world : world);
}

void GameObject::SetActive(bool active) {
  if (destroyed_ || activeSelf_ == active) return;
  activeSelf_ = active;
  // Under a hidden parent only activeSelf_ changes; the object then appears when the parent is
  // shown.
  bool shouldBeActive = active && (!parent_ || parent_->activeInHierarchy_);
  if (shouldBeActive != activeInHierarchy_) PropagateActive(shouldBeActive);
}

void GameObject::PropagateActive(bool activeInHierarchy) {
  std::vector<GameObject*> changed;
  SetActiveFlags(activeInHierarchy, changed);
  // Before the scene is live only flags and the tag index change; StartShown runs the hooks that
  // are due.
  if (!scene_->live()) return;
  // The hooks run once the whole subtree is flagged (and its tags indexed): a component
  // that looks for the parts below it finds them shown. Hooks may show, hide or destroy
  // objects; each object's hooks follow its state as it is when they run.
  for (GameObject* object : changed)
    if (!object->destroyed_) object->RunActivityHooks();
}

void GameObject::SetActiveFlags(bool activeInHierarchy, std::vector<GameObject*>& changed) {
  activeInHierarchy_ = activeInHierarchy;
  scene_->SyncTag(*this);
  changed.push_back(this);
  for (auto* child : children_) {
    if (child->destroyed_) continue;
    bool childActive = activeInHierarchy && child->activeSelf_;
    // A child whose flag does not change ends the walk there, since everything below it already
    // agrees. Hiding a parent thus leaves an already hidden child out of the list, and it gets no
    // hooks.
    if (childActive != child->activeInHierarchy_) child->SetActiveFlags(childActive, changed);
  }
}

void GameObject::RunActivityHooks() {
  // Hooks may add components: walk by index.
  for (std::size_t i = 0; i < components_.size() && !destroyed_; ++i) {
    // Read again for each component, because the hook of an earlier one may have shown or hidden
    // the object.
    if (activeInHierarchy_)
      StartComponent(*components_[i]);
    else
      StopComponent(*components_[i]);
  }
}

void GameObject::StartComponent(Component& c) {
  if (c.destroyed_ || destroyed_ || !activeInHierarchy_) return;
  if (!c.created_) {
    // Inside a build step the component waits for the commit, when its links are set.
    if (scene_->building()) {
      scene_->DeferStart(c);
      return;
    }
    // Set before the handler, so that a start triggered from inside OnCreated cannot run it a
    // second time.
    c.created_ = true;
    c.RunHandler([&c] { c.OnCreated(); });
  }
  // OnCreated may have hidden or destroyed the object, or already led to enabling this component,
  // so everything is checked again.
  if (!c.enabled_ && !c.destroyed_ && !destroyed_ && activeInHierarchy_) {
    c.enabled_ = true;
    c.RunHandler([&c] { c.OnEnabled(); });
  }
  scene_->Sync(c);
}

void GameObject::StopComponent(Component& c) {
  if (c.enabled_) {
    c.enabled_ = false;
    c.StopAllSequences();
    c.RunHandler([&c] { c.OnDisabled(); });
  }
  scene_->Sync(c);
}

void GameObject::StartShown() {
  for (std::size_t i = 0; i < components_.size() && !destroyed_ && activeInHierarchy_; ++i)
    StartComponent(*components_[i]);
  // Hooks may change children_, so a copy is walked, and each child is checked to be still below
  // this object.
  auto children = children_;
  for (auto* child : children) {
    if (destroyed_ || !activeInHierarchy_) return;
    if (!child->destroyed_ && child->parent_ == this && child->activeInHierarchy_) child->StartShown();
  }
}

void GameObject::StartBuilt(const std::unordered_set<const GameObject*>& marked) {
  auto children = children_;
  for (auto* child : children)
    if (!child->destroyed_ && child->parent_ == this) child->StartBuilt(marked);
  // Tested only after the children, since marked objects may lie below an unmarked one.
  if (!marked.count(this)) return;
  for (std::size_t i = 0; i < components_.size() && !destroyed_ && activeInHierarchy_; ++i)
    StartComponent(*components_[i]);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  c.object_ = this;
  // The serial fills the high bits and the attach index the low 20: serial 3, index 2 gives 3 *
  // 1048576 + 2 = 3145730. Sorting by key follows object creation, then attach order, as long as
  // the index stays below 1048576.
  c.orderKey_ = orderKey() | components_.size();
  components_.push_back(std::move(component));
  if (scene_->live() && !scene_->tearingDown_) StartComponent(c);
}

void GameObject::MarkDestroyed() {
  auto children = children_;
  for (auto* child : children) child->MarkDestroyed();
  if (destroyed_) return;
  for (auto& c : components_) {
    // A component that never had OnCreated gets neither OnDisabled nor OnDestroyed.
    if (!c->created_ || c->destroyed_) continue;
    c->StopAllSequences();
    if (c->enabled_) {
      c->enabled_ = false;
      c->RunHandler([&c] { c->OnDisabled(); });
    }
  }
  // A second pass, so every OnDestroyed runs after the object's enabled components have been
  // disabled.
  for (auto& c : components_) {
    if (!c->created_ || c->destroyed_) continue;
    c->destroyed_ = true;
    c->RunHandler([&c] { c->OnDestroyed(); });
  }
  for (auto& c : components_) c->destroyed_ = true;
  // Set after the hooks, which therefore still see an object that is not destroyed.
  destroyed_ = true;
  activeInHierarchy_ = false;
  *alive_ = false;
  for (auto& c : components_) scene_->Sync(*c);
  if (static_) scene_->MarkStaticChanged();
  scene_->UnindexTag(*this);
  scene_->NoteDestroyed(*this);
}

}  // namespace engine
