#pragma once

#include <type_traits>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Ref.h"
#include "platform/Runtime.h"

namespace m3 {

// A weak reference to the scene's component of kind T, or an empty one. Components keep these
// rather than raw pointers, since a collaborator may be destroyed while they still run.
// T may also be an interface some component implements.
template <class T>
[[nodiscard]] Ref<T> FindRef(const Runtime& runtime) {
  T* found = runtime.Find<T>();
  if (found == nullptr) return {};
  if constexpr (std::is_base_of_v<Component, T>) {
    return found->RefTo(found);
  } else {
    const auto* part = dynamic_cast<const Component*>(found);
    return part != nullptr ? Ref<T>(part->object().ref().owner(), found) : Ref<T>();
  }
}

}  // namespace m3
