// Text and errno mapping of the platform layer's error type.
#include "link/linkerror.h"

#include <cerrno>
#include <cstring>

namespace q7 {

std::string LinkError::text() const {
  std::string out = context;
  // Zero marks a failure found without a system call, such as an empty device name, and the
  // context then stands alone. Otherwise ENOENT after "open /dev/x" gives "open /dev/x: No such
  // file or directory".
  if (sysErrno != 0) out += ": " + std::string(std::strerror(sysErrno));
  return out;
}

LinkError linkErrorFromErrno(int err, std::string context) {
  LinkErrorKind kind = LinkErrorKind::System;
  switch (err) {
    case ENOENT:
    case ENXIO:
    case ENODEV: kind = LinkErrorKind::NotFound; break;
    case EBUSY:
    case EWOULDBLOCK: kind = LinkErrorKind::Busy; break;
    case EACCES:
    case EPERM: kind = LinkErrorKind::AccessDenied; break;
    case ENOTTY: kind = LinkErrorKind::NotTerminal; break;
    case EIO:
    case EPIPE: kind = LinkErrorKind::Disconnected; break;
    case ETIMEDOUT: kind = LinkErrorKind::TimedOut; break;
    case EINVAL: kind = LinkErrorKind::InvalidArgument; break;
    // An errno not listed keeps the System kind set above; its number still goes into sysErrno, so
    // text() can name it.
    default: break;
  }
  return LinkError{kind, err, std::move(context)};
}

}  // namespace q7
