// The bound user port, kept with the shared state so that a fresh program starts silent.
#include "service/state/userport.h"

#include "service/state/shared.h"

namespace zd418 {

UserPort& userport() {
  static UserPort silent;
  UserPort* p = shared().port;
  return p ? *p : silent;
}

UserPort* binduserport(UserPort* port) {
  UserPort* before = shared().port;
  shared().port = port;
  return before;
}

}  // namespace zd418
