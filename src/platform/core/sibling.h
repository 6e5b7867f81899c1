#pragma once
// A component of the owner's object, found once and kept while it lives:
// code that needs a sibling every frame looks it up again only once it has
// gone (or while there is none). The answer is GetComponent's, since new
// components join the end of the object's list.
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"

namespace eng {

template <class T>
class Sibling {
 public:
  T* Of(const Component& owner) {
    if (T* kept = ref_.get(); kept && !kept->IsDestroyRequested()) return kept;
    ref_.Reset(owner.GetComponent<T>());
    return ref_.get();
  }

 private:
  Ref<T> ref_;
};

}  // namespace eng
