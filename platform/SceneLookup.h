#pragma once

#include "platform/Ref.h"
#include "platform/Runtime.h"

namespace m3 {

// A weak reference to the scene's component of kind T, or an empty one. Components keep these
// rather than raw pointers, since a collaborator may be destroyed while they still run.
template <class T>
[[nodiscard]] Ref<T> FindRef(const Runtime& runtime) {
  T* found = runtime.Find<T>();
  return found ? found->RefTo(found) : Ref<T>();
}

}  // namespace m3
