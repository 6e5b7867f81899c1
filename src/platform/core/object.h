#pragma once
// Base of everything the scene owns (objects and components), and the weak
// reference Ref<T> that reads as empty once its target has been destroyed.
#include <memory>
#include <type_traits>

namespace eng {

class Object {
 public:
  Object() : alive_(std::make_shared<bool>(true)) {}
  virtual ~Object() { *alive_ = false; }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // False once the destroy has taken effect (end of the frame it was asked for).
  bool IsAlive() const { return *alive_; }
  // True from the moment a destroy is requested.
  bool IsDestroyRequested() const { return destroyRequested_; }

 protected:
  friend class Engine;
  template <class T>
  friend class Ref;
  void MarkDead() { *alive_ = false; }

  std::shared_ptr<bool> alive_;
  bool destroyRequested_ = false;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { Reset(target); }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : ptr_(other.ptr_), alive_(other.alive_) {}

  T* get() const { return ptr_ && alive_ && *alive_ ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  operator T*() const { return get(); }

  void Reset(T* target = nullptr) {
    ptr_ = target;
    alive_ = target ? static_cast<const Object*>(target)->alive_ : nullptr;
  }

  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }

 private:
  template <class U>
  friend class Ref;
  T* ptr_ = nullptr;
  std::shared_ptr<bool> alive_;
};

}  // namespace eng
