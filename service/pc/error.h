// The one error type of zd418's platform layer: a small category, the errno of a failed
// system call, and a short context naming what was attempted. Platform calls return it as a
// value; nothing throws across the platform boundary.
#pragma once
#include <string>

namespace zd418 {

enum class ErrorKind {
  None,             // success
  InvalidArgument,  // a caller's mistake
  System,           // a system call failed: sysErrno and context say which
  Unsupported,      // the device or platform cannot do what was asked
  TimedOut,         // nothing arrived before the deadline
  PeerMisbehaved,   // the other side answered, but not as it must
};

struct Error {
  ErrorKind kind = ErrorKind::None;
  int sysErrno = 0;
  std::string context;

  explicit operator bool() const { return kind != ErrorKind::None; }
  static Error ok() { return {}; }
  static Error fromErrno(int err, std::string what) { return {ErrorKind::System, err, std::move(what)}; }
  static Error make(ErrorKind k, std::string what) { return {k, 0, std::move(what)}; }
  // A one-line text for the user: the context, then the system's text where there is one.
  std::string text() const;
};

}  // namespace zd418
