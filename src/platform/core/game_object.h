#pragma once
// Scene objects: a name, a tag, a layer, an active flag, a transform and
// components. The engine owns every object; game code holds Ref<> handles.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math/math.h"
#include "platform/core/object.h"

namespace eng {

class Engine;

class GameObject final : public Object {
 public:
  std::string name;
  std::string tag = "Untagged";
  int layer = 0;

  // Creates an empty root object in the running engine.
  static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
  ~GameObject() override;

  Transform& transform() const { return *transform_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  bool CompareTag(std::string_view t) const { return tag == t; }

  // Adds a component of type T. Inside a scene or template build its Awake
  // waits for the end of the build; otherwise it runs at once (if active).
  template <class T, class... Args>
  T* AddComponent(Args&&... args);
  template <class T> T* GetComponent() const;
  template <class T> std::vector<T*> GetComponents() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T> T* GetComponentInParent() const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // Every hook some component ever added here overrides: a message no bit
  // of this asks for needs no walk over the components.
  uint32_t componentHooks() const { return componentHooks_; }

  // Lookups in the running scene; only active objects are found.
  static GameObject* Find(std::string_view name);
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
  // The same into out (replaced), which keeps its room for the next search.
  static void FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out);

 private:
  friend class Engine;
  friend class Transform;
  friend void DontDestroyOnLoad(GameObject*);
  GameObject() = default;
  Component* Attach(std::unique_ptr<Component> c, uint32_t hooks);
  void RefreshActiveInHierarchy(bool parentActive);

  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  uint32_t componentHooks_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool dontDestroyOnLoad_ = false;
};

// Requests the destroy of an object (with its children) or of a component.
// It takes effect at the end of the frame, or on the first frame after delay.
void Destroy(Object* target, float delay = 0.0f);
void DontDestroyOnLoad(GameObject* go);

// Every live component of type T in the running scene (active objects only
// unless includeInactive), in creation order.
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false);

// ---- templates ----

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>);
  auto c = std::make_unique<T>(std::forward<Args>(args)...);
  T* raw = c.get();
  Attach(std::move(c), Component::HookMaskOf<T>());
  return raw;
}

template <class T>
T* GameObject::GetComponent() const {
  for (auto& c : components_)
    if (!c->IsDestroyRequested())
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (auto& c : components_)
    if (!c->IsDestroyRequested())
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

}  // namespace eng

#include "platform/core/transform.h"

namespace eng {

namespace detail {
template <class T, class F>
void VisitChildren(const Transform& t, bool includeInactive, F&& visit) {
  for (Transform* child : t.children()) {
    GameObject& go = child->gameObject();
    if (!includeInactive && !go.activeInHierarchy()) continue;
    visit(go);
    VisitChildren<T>(*child, includeInactive, visit);
  }
}
}  // namespace detail

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (includeInactive || activeInHierarchy_)
    if (T* t = GetComponent<T>()) return t;
  T* found = nullptr;
  detail::VisitChildren<T>(*transform_, includeInactive, [&](GameObject& go) {
    if (!found) found = go.GetComponent<T>();
  });
  return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (includeInactive || activeInHierarchy_) out = GetComponents<T>();
  detail::VisitChildren<T>(*transform_, includeInactive, [&](GameObject& go) {
    for (T* t : go.GetComponents<T>()) out.push_back(t);
  });
  return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (Transform* t = transform_; t; t = t->parent())
    if (T* c = t->gameObject().GetComponent<T>()) return c;
  return nullptr;
}

template <class T>
T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const { return gameObject_->GetComponentInParent<T>(); }

}  // namespace eng

#include "platform/core/engine.h"

namespace eng {
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
  std::vector<T*> out;
  for (auto& go : Engine::Get().objects()) {
    if (go->IsDestroyRequested() || (!includeInactive && !go->activeInHierarchy())) continue;
    for (auto& c : go->components())
      if (!c->IsDestroyRequested())
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
  return out;
}
}  // namespace eng
