/*
 * Builds scene objects, attaches components to them and finds them by name or tag. Storage and
 * lifetime belong to the engine: creation, destroys and component callbacks are passed on to it,
 * and searches walk its object list. Active state is cached per object, so a change through
 * SetActive is pushed down the transform tree, telling the engine about components on each object
 * whose state flips.
 */
#include "platform/core/game_object.h"

#include "platform/core/engine.h"

namespace eng {

GameObject* GameObject::Create(std::string name, Transform* parent) {
  GameObject* go = Engine::Get().NewObject(std::move(name));
  if (parent) go->transform().SetParent(parent, false);
  return go;
}

GameObject::~GameObject() = default;

Component* GameObject::Attach(std::unique_ptr<Component> c, uint32_t hooks) {
  Component* raw = c.get();
  // The back pointers and hook mask are set before ComponentAdded, which may run Awake at once.
  raw->gameObject_ = this;
  raw->transform_ = transform_;
  raw->hooks_ = hooks;
  componentHooks_ |= hooks;
  components_.push_back(std::move(c));
  Engine::Get().ComponentAdded(raw);
  return raw;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  Transform* parent = transform_->parent();
  RefreshActiveInHierarchy(parent ? parent->gameObject().activeInHierarchy_ : true);
}

void GameObject::RefreshActiveInHierarchy(bool parentActive) {
  bool now = parentActive && activeSelf_;
  // Children depend on this object only through this value, so an unchanged result ends the walk.
  // With an inactive parent, SetActive(true) gives false && true = false and stops here.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  Engine& e = Engine::Get();
  // Indexing with a fresh size() keeps the loop valid if a callback attaches another component and
  // the vector reallocates.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (now)
      e.ActivateComponent(c);
    else
      e.DeactivateComponent(c);
  }
  const auto& kids = transform_->children();
  for (size_t i = 0; i < kids.size(); ++i) kids[i]->gameObject().RefreshActiveInHierarchy(now);
}

static bool Findable(const GameObject& go) {
  return go.IsAlive() && !go.IsDestroyRequested() && go.activeInHierarchy();
}

GameObject* GameObject::Find(std::string_view name) {
  for (auto& go : Engine::Get().objects())
    if (Findable(*go) && go->name == name) return go.get();
  return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  for (auto& go : Engine::Get().objects())
    if (Findable(*go) && go->tag == tag) return go.get();
  return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  FindGameObjectsWithTag(tag, out);
  return out;
}

void GameObject::FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) {
  out.clear();
  for (auto& go : Engine::Get().objects())
    if (Findable(*go) && go->tag == tag) out.push_back(go.get());
}

void Destroy(Object* target, float delay) { Engine::Get().RequestDestroy(target, delay); }

// The flag goes on the root, whichever object of the tree is passed.
void DontDestroyOnLoad(GameObject* go) { go->transform().root().gameObject().dontDestroyOnLoad_ = true; }

}  // namespace eng
