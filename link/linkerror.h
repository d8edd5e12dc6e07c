// The one error type of q7310prog's platform layer (serial port, port map): a category, the
// errno of a failed system call where there was one, and a short context naming what was
// attempted. Platform calls return it as a value; nothing throws across the boundary.
#pragma once
#include <optional>
#include <string>

namespace q7 {

enum class LinkErrorKind {
  InvalidArgument,  // a caller's mistake or a malformed setting
  NotFound,         // no such device
  Busy,             // another program holds the port
  AccessDenied,     // no permission to open the device
  NotTerminal,      // the device is no serial line
  System,           // another system call failure: sysErrno says which
  TimedOut,         // the line did not take the bytes before the deadline
  Disconnected,     // the line went away (cable pulled, adaptor removed)
};

struct LinkError {
  LinkErrorKind kind = LinkErrorKind::System;
  int sysErrno = 0;
  std::string context;

  // A one-line text: the context, then the system's text where there is one.
  std::string text() const;
};

// Maps errno of a failed call to the category; `context` names the action and the device.
LinkError linkErrorFromErrno(int err, std::string context);

using LinkResult = std::optional<LinkError>;  // empty on success

}  // namespace q7
