// Formatting of platform errors.
#include "service/pc/error.h"

#include <cstring>

namespace zd418 {

// Joins the context and a phrase chosen by kind, with ": " between them only when there is a
// context: "read" with TimedOut gives "read: timed out". A System error whose sysErrno is 0 gives
// the context alone.
std::string Error::text() const {
  std::string out = context;
  switch (kind) {
    case ErrorKind::None: return out.empty() ? "no error" : out;
    case ErrorKind::System:
      if (sysErrno != 0) out += (out.empty() ? "" : ": ") + std::string(std::strerror(sysErrno));
      return out;
    case ErrorKind::InvalidArgument: return out + (out.empty() ? "" : ": ") + "invalid argument";
    case ErrorKind::Unsupported: return out + (out.empty() ? "" : ": ") + "not supported";
    case ErrorKind::TimedOut: return out + (out.empty() ? "" : ": ") + "timed out";
    case ErrorKind::PeerMisbehaved: return out + (out.empty() ? "" : ": ") + "unexpected reply";
  }
  return out;
}

}  // namespace zd418
