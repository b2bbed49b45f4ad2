/*
 * The first copy to wake claims Instance; a later one finds it taken and destroys its own object.
 */
#include "menus/DontDestroy.h"

#include "platform/Object.h"
#include "platform/Runtime.h"

namespace m3 {

Ref<DontDestroy> DontDestroy::Instance;

void DontDestroy::Awake() {
  if (Instance && Instance.get() != this) {
    runtime().Destroy(object());
    return;
  }
  Instance = RefTo(this);
  runtime().KeepAcrossLoads(object());
}

}  // namespace m3
